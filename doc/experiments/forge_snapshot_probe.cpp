// Experiment: main makes a snapshot of its own and restores from it. The compiler refuses it: only the
// Originator makes snapshots.
// Build, after the README's build, from the top of the sources (the build stops):
//   cmake --build build --target doc.experiment.forge_snapshot_probe
#include "caretaker.h"
#include "originator.h"

int main() {
  Originator originator;
  Caretaker caretaker;
  caretaker.SetMemento(new Memento("made up"));
  originator.RestoreMemento(caretaker.GetMemento());
  originator.Show();
  return 0;
}
