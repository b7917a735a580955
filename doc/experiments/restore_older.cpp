// Experiment: two caretakers keep two snapshots; the switch goes back to the older one, then to the newer.
#include "caretaker.h"
#include "originator.h"

int main() {
  Originator originator;
  Caretaker older;
  Caretaker newer;

  originator.SetState("on");
  originator.Show();
  older.SetMemento(originator.CreateMemento());

  originator.SetState("off");
  originator.Show();
  newer.SetMemento(originator.CreateMemento());

  originator.RestoreMemento(older.GetMemento());
  originator.Show();
  originator.RestoreMemento(newer.GetMemento());
  originator.Show();
  return 0;
}
