// Experiment: main deletes the snapshot that the caretaker lends. The compiler accepts it, as C++ lets a
// pointer to const be deleted; the caretaker then deletes the same snapshot again when it is destroyed,
// which the sanitizer build reports as a double free.
// Build and run with the sanitizers, after the README's build, from the top of the sources:
//   cmake -S . -B build-asan -DMEMENTO_SANITIZE=ON -DMEMENTO_STATIC_RUNTIME=OFF
//   cmake --build build-asan --target experiment_delete_lent_snapshot
//   build-asan/doc/experiment_delete_lent_snapshot
#include "fighter.h"
#include "fighter_caretaker.h"
#include "fighter_memento.h"

int main() {
  const Fighter fighter(100, 200, 300);
  FighterCaretaker caretaker;
  caretaker.SetMemento(fighter.CreateMemento());
  delete caretaker.GetMemento();  // compiles: nothing in the types forbids it
  return 0;                       // ~FighterCaretaker deletes the snapshot a second time
}
