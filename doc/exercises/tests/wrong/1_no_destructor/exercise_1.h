// A wrong answer to Exercise 1: SetMemento deletes the snapshot it replaces, but nothing deletes the last.
#ifndef EXERCISES_EXERCISE_1_H_
#define EXERCISES_EXERCISE_1_H_

#include "memento.h"

// A wrong answer on purpose: it leaks the last snapshot.
// NOLINTBEGIN(clang-analyzer-cplusplus.*)
class OwningCaretaker final {
 public:
  void SetMemento(Memento* new_memento) {
    delete memento;
    memento = new_memento;
  }
  [[nodiscard]] const Memento* GetMemento() const { return memento; }

 private:
  Memento* memento = nullptr;
};
// NOLINTEND(clang-analyzer-cplusplus.*)

#endif  // EXERCISES_EXERCISE_1_H_
