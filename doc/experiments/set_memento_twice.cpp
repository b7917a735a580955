// Experiment: a caretaker given a second snapshot forgets the first one, and nothing deletes it any more.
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
