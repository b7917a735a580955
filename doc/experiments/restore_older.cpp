// Experiment: two caretakers keep two snapshots; the switch goes back to the older one, then to the newer.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_restore_older
//   build/doc/experiment_restore_older | iconv -f GBK -t UTF-8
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
