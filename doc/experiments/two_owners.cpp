// Experiment: the raw pointer that CreateMemento returns, given to two of Exercise 1's owning caretakers.
// The compiler accepts it, as nothing in a raw pointer's type says who owns it; both caretakers then
// delete the same snapshot, which the sanitizer build reports as a double free.
#include "../exercises/answers/exercise_1.h"
#include "originator.h"

int main() {
  const Originator originator;
  Memento* snapshot = originator.CreateMemento();
  OwningCaretaker first;
  OwningCaretaker second;
  first.SetMemento(snapshot);
  second.SetMemento(snapshot);  // compiles: a second owner of the same snapshot
  return 0;                     // each caretaker deletes it
}
