// Caretaker: keeps one snapshot for later without looking inside it.
#ifndef SWITCHSAVE_CARETAKER_H_
#define SWITCHSAVE_CARETAKER_H_

// Only caretaker.cpp, which deletes a snapshot, needs the whole class.
class Memento;

class Caretaker {
 public:
  // A new caretaker holds no snapshot.
  Caretaker() = default;
  // Deletes the snapshot held at the time, if any.
  ~Caretaker();

  // The caretaker owns what it holds, so a copy would delete the same snapshot twice.
  Caretaker(const Caretaker&) = delete;
  Caretaker& operator=(const Caretaker&) = delete;

  // Takes ownership of `new_memento`, a snapshot that nobody else owns. The snapshot held before is neither
  // deleted nor touched, and the caretaker forgets it: if nothing else deletes it, it leaks.
  void SetMemento(Memento* new_memento);

  // Returns the snapshot held, or null if it holds none: none was stored yet, or the last one stored was
  // null. Ownership stays here: the snapshot is lent for reading, so it can be neither changed nor given to
  // another caretaker, and it must not be deleted, as the caretaker deletes it.
  [[nodiscard]] const Memento* GetMemento() const;

 private:
  Memento* memento = nullptr;
};

#endif  // SWITCHSAVE_CARETAKER_H_
