// Experiment: the raw pointer that CreateMemento returns, given to two of Exercise 1's owning caretakers.
// The compiler accepts it, as nothing in a raw pointer's type says who owns it; both caretakers then
// delete the same snapshot, which the sanitizer build reports as a double free.
// Build and run with the sanitizers, after the README's build, from the top of the sources:
//   cmake -S . -B build-asan -DMEMENTO_SANITIZE=ON -DMEMENTO_STATIC_RUNTIME=OFF
//   cmake --build build-asan --target experiment_two_owners
//   build-asan/doc/experiment_two_owners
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
