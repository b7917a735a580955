// Experiment: main reads what a kept snapshot holds. The compiler refuses it: only the Originator may.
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
