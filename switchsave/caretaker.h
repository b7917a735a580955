// Caretaker: keeps one snapshot for later without looking inside it.
#ifndef SWITCHSAVE_CARETAKER_H_
#define SWITCHSAVE_CARETAKER_H_

#include "memento.h"

class Caretaker {
 public:
  // A new caretaker holds no snapshot.
  Caretaker() = default;
  // Deletes the snapshot held at the time, if any.
  ~Caretaker();

  // The caretaker owns what it holds, so a copy would delete the same snapshot twice.
  Caretaker(const Caretaker&) = delete;
  Caretaker& operator=(const Caretaker&) = delete;

  // Takes ownership of `new_memento`. A snapshot held before is let go, neither deleted nor touched:
  // whoever handed it in still answers for it.
  void SetMemento(Memento* new_memento);

  // Returns the snapshot held, or null if none was ever stored. Ownership stays here.
  [[nodiscard]] Memento* GetMemento() const;

 private:
  Memento* memento = nullptr;
};

#endif  // SWITCHSAVE_CARETAKER_H_
