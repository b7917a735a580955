// Exercise 1, the file to edit: make the second SetMemento delete the snapshot that it replaces.
// Check it with: cmake --build build --target check-exercise-1
// As it stands this caretaker does what switchsave's does: it forgets the replaced snapshot, which leaks.
#ifndef EXERCISES_EXERCISE_1_H_
#define EXERCISES_EXERCISE_1_H_

#include "memento.h"

class OwningCaretaker final {
 public:
  OwningCaretaker() = default;
  // Deletes the snapshot held at the time, if any.
  ~OwningCaretaker() { delete memento; }
  OwningCaretaker(const OwningCaretaker&) = delete;
  OwningCaretaker& operator=(const OwningCaretaker&) = delete;

  // Takes ownership of `new_memento`. The snapshot held before is forgotten, and nothing deletes it.
  void SetMemento(Memento* new_memento) { memento = new_memento; }
  [[nodiscard]] const Memento* GetMemento() const { return memento; }

 private:
  Memento* memento = nullptr;
};

#endif  // EXERCISES_EXERCISE_1_H_
