// Experiment: a caretaker given a second snapshot forgets the first one, and nothing deletes it any more.
// Build and run with the sanitizers, after the README's build, from the top of the sources:
//   cmake -S . -B build-asan -DMEMENTO_SANITIZE=ON -DMEMENTO_STATIC_RUNTIME=OFF
//   cmake --build build-asan --target experiment_set_memento_twice
//   build-asan/doc/experiment_set_memento_twice
#include "caretaker.h"
#include "originator.h"

int main() {
  Originator originator;
  Caretaker caretaker;

  originator.SetState("on");
  caretaker.SetMemento(originator.CreateMemento());
  originator.SetState("off");
  caretaker.SetMemento(originator.CreateMemento());  // the caretaker forgets the "on" snapshot here

  return 0;  // the caretaker is destroyed and deletes the "off" snapshot; the "on" one is lost
}
