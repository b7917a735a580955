// FighterCaretaker: keeps one fighter snapshot for later without looking inside it.
#ifndef FIGHTERSAVE_FIGHTER_CARETAKER_H_
#define FIGHTERSAVE_FIGHTER_CARETAKER_H_

// Only fighter_caretaker.cpp, which deletes a snapshot, needs the whole class.
class FighterMemento;

class FighterCaretaker {
 public:
  // A new caretaker holds no snapshot.
  FighterCaretaker() = default;
  // Deletes the snapshot held at the time, if any.
  ~FighterCaretaker();

  // The caretaker owns what it holds, so a copy would delete the same snapshot twice.
  FighterCaretaker(const FighterCaretaker&) = delete;
  FighterCaretaker& operator=(const FighterCaretaker&) = delete;

  // Takes ownership of `new_memento`, a snapshot that nobody else owns. The snapshot held before is neither
  // deleted nor touched, and the caretaker forgets it: if nothing else deletes it, it leaks.
  void SetMemento(FighterMemento* new_memento);

  // Returns the snapshot held, or null if it holds none: none was stored yet, or the last one stored was
  // null. Ownership stays here: the snapshot is lent for reading, so it can be neither changed nor given to
  // another caretaker, and it must not be deleted, as the caretaker deletes it.
  [[nodiscard]] const FighterMemento* GetMemento() const;

 private:
  FighterMemento* memento = nullptr;
};

#endif  // FIGHTERSAVE_FIGHTER_CARETAKER_H_
