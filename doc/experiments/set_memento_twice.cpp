// Experiment: a caretaker handed a second snapshot lets the first one go, and nothing deletes it any more.
#include "caretaker.h"
#include "originator.h"

int main() {
  Originator originator;
  Caretaker caretaker;

  originator.SetState("on");
  caretaker.SetMemento(originator.CreateMemento());
  originator.SetState("off");
  caretaker.SetMemento(originator.CreateMemento());  // the "on" snapshot is let go here

  return 0;  // the caretaker deletes the "off" snapshot as it goes; the "on" one is lost
}
