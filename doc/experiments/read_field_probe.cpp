// Experiment: main reads what a kept snapshot holds. The compiler refuses it: only the Originator may.
// Build, after the README's build, from the top of the sources (the build stops):
//   cmake --build build --target doc.experiment.read_field_probe
#include <iostream>

#include "caretaker.h"
#include "originator.h"

int main() {
  Originator originator;
  originator.SetState("on");
  Caretaker caretaker;
  caretaker.SetMemento(originator.CreateMemento());
  std::cout << caretaker.GetMemento()->state << '\n';
  return 0;
}
