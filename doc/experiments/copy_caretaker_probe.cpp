// Experiment: main copies a caretaker. The compiler refuses it: two caretakers would delete one snapshot.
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
