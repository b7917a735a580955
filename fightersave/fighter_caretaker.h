// FighterCaretaker: keeps one fighter snapshot for later without looking inside it.
#ifndef FIGHTERSAVE_FIGHTER_CARETAKER_H_
#define FIGHTERSAVE_FIGHTER_CARETAKER_H_

#include "fighter_memento.h"

class FighterCaretaker {
 public:
  // A new caretaker holds no snapshot.
  FighterCaretaker() = default;
  // Deletes the snapshot held at the time, if any.
  ~FighterCaretaker();

  // The caretaker owns what it holds, so a copy would delete the same snapshot twice.
  FighterCaretaker(const FighterCaretaker&) = delete;
  FighterCaretaker& operator=(const FighterCaretaker&) = delete;

  // Takes ownership of `new_memento`. A snapshot held before is let go, neither deleted nor touched:
  // whoever handed it in still answers for it.
  void SetMemento(FighterMemento* new_memento);

  // Returns the snapshot held, or null if none was ever stored. Ownership stays here.
  [[nodiscard]] FighterMemento* GetMemento() const;

 private:
  FighterMemento* memento = nullptr;
};

#endif  // FIGHTERSAVE_FIGHTER_CARETAKER_H_
