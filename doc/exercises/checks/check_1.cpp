// The check of Exercise 1: the caretaker of exercise_1.h deletes the snapshot that a second SetMemento
// replaces, keeps and lends the new one, and deletes that one when it is destroyed.
#include <memory>

#include "deletion_watch.h"
#include "exercise_1.h"
#include "originator.h"
#include "verdict.h"

int main() {
  Originator originator;
  auto caretaker = std::make_unique<OwningCaretaker>();

  originator.SetState("on");
  Memento* first = originator.CreateMemento();
  caretaker->SetMemento(first);
  originator.SetState("off");
  Memento* second = originator.CreateMemento();
  {
    const DeletionWatch watch{first, second};
    caretaker->SetMemento(second);
    if (watch.WasDeleted(second)) {
      NotYet(1, "the second SetMemento deleted the new snapshot, which the caretaker must keep");
    }
    if (!watch.WasDeleted(first)) {
      NotYet(1, "the snapshot replaced by the second SetMemento was not deleted");
    }
  }

  originator.SetState("dim");
  originator.RestoreMemento(caretaker->GetMemento());
  if (originator.GetState() != "off") {
    NotYet(1, "GetMemento does not lend the snapshot that the second SetMemento gave");
  }
  {
    const DeletionWatch watch{second};
    caretaker.reset();
    if (!watch.WasDeleted(second)) {
      NotYet(1, "the snapshot held when the caretaker was destroyed was not deleted");
    }
  }
  return Done(1, "each snapshot is deleted once, when it is replaced or when the caretaker goes");
}
