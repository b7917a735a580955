// Experiment: main writes over the kept snapshot with another one before the restore. The compiler refuses
// it: the caretaker lends its snapshot for reading only, and a snapshot cannot be assigned.
// Build, after the README's build, from the top of the sources (the build stops):
//   cmake --build build --target doc.experiment.overwrite_snapshot_probe
#include "caretaker.h"
#include "originator.h"

int main() {
  Originator originator;
  originator.SetState("on");
  Caretaker caretaker;
  caretaker.SetMemento(originator.CreateMemento());
  originator.SetState("forged");
  Caretaker forger;
  forger.SetMemento(originator.CreateMemento());
  *caretaker.GetMemento() = *forger.GetMemento();
  originator.RestoreMemento(caretaker.GetMemento());
  originator.Show();
  return 0;
}
