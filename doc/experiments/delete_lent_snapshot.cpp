// Experiment: main deletes the snapshot that the caretaker lends. The compiler accepts it, as C++ lets a
// pointer to const be deleted; the caretaker then deletes the same snapshot again when it is destroyed,
// which the sanitizer build reports as a double free.
#include "caretaker.h"
#include "memento.h"
#include "originator.h"

int main() {
  Originator originator;
  originator.SetState("on");
  Caretaker caretaker;
  caretaker.SetMemento(originator.CreateMemento());
  delete caretaker.GetMemento();  // compiles: nothing in the types forbids it
  return 0;                       // ~Caretaker deletes the snapshot a second time
}
