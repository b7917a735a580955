// Experiment: main hands one caretaker's snapshot to a second caretaker. The compiler refuses it: the two
// would delete the one snapshot twice.
// Build, after the README's build, from the top of the sources (the build stops):
//   cmake --build build --target doc.experiment.hand_over_probe
#include "caretaker.h"
#include "originator.h"

int main() {
  Originator originator;
  originator.SetState("on");
  Caretaker first;
  first.SetMemento(originator.CreateMemento());
  Caretaker second;
  second.SetMemento(first.GetMemento());
  return 0;
}
