// A wrong answer to Exercise 1: SetMemento deletes the snapshot it replaces, but nothing deletes the last.
#ifndef EXERCISES_EXERCISE_1_H_
#define EXERCISES_EXERCISE_1_H_

#include "memento.h"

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

#endif  // EXERCISES_EXERCISE_1_H_
