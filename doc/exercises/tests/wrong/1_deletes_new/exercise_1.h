// A wrong answer to Exercise 1: SetMemento deletes after it stores, and so deletes the new snapshot.
#ifndef EXERCISES_EXERCISE_1_H_
#define EXERCISES_EXERCISE_1_H_

#include "memento.h"

// A wrong answer on purpose: it lends a deleted snapshot, and deletes it twice.
// NOLINTBEGIN(clang-analyzer-cplusplus.*)
class OwningCaretaker final {
 public:
  OwningCaretaker() = default;
  ~OwningCaretaker() { delete memento; }
  OwningCaretaker(const OwningCaretaker&) = delete;
  OwningCaretaker& operator=(const OwningCaretaker&) = delete;

  void SetMemento(Memento* new_memento) {
    memento = new_memento;
    delete memento;
  }
  [[nodiscard]] const Memento* GetMemento() const { return memento; }

 private:
  Memento* memento = nullptr;
};
// NOLINTEND(clang-analyzer-cplusplus.*)

#endif  // EXERCISES_EXERCISE_1_H_
