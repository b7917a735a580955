// Experiment: main copies a caretaker. The compiler refuses it: two caretakers would delete one snapshot.
// Build, after the README's build, from the top of the sources (the build stops):
//   cmake --build build --target doc.experiment.copy_caretaker_probe
#include "caretaker.h"
#include "originator.h"

int main() {
  Originator originator;
  originator.SetState("on");
  Caretaker caretaker;
  caretaker.SetMemento(originator.CreateMemento());
  Caretaker copy = caretaker;
  static_cast<void>(copy.GetMemento());
  return 0;
}
