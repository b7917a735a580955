// Experiment: main hands one caretaker's snapshot to a second caretaker. The compiler refuses it: the two
// would delete the one snapshot twice.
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
