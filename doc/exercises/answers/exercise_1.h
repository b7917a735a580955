// Exercise 1, answered: the caretaker holds its snapshot in a std::unique_ptr, whose reset deletes the one
// it replaces, and whose destructor deletes the last.
#ifndef EXERCISES_EXERCISE_1_H_
#define EXERCISES_EXERCISE_1_H_

#include <memory>

#include "memento.h"

class OwningCaretaker final {
 public:
  // Takes ownership of `new_memento`; the snapshot held before is deleted here.
  void SetMemento(Memento* new_memento) { memento.reset(new_memento); }
  [[nodiscard]] const Memento* GetMemento() const { return memento.get(); }

 private:
  std::unique_ptr<Memento> memento;
};

#endif  // EXERCISES_EXERCISE_1_H_
