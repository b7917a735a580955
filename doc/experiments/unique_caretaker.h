// Experiment: a caretaker that owns its snapshot through a std::unique_ptr, in a header that only declares
// the snapshot's class, as switchsave/caretaker.h does.
#ifndef MEMENTO_DOC_EXPERIMENTS_UNIQUE_CARETAKER_H
#define MEMENTO_DOC_EXPERIMENTS_UNIQUE_CARETAKER_H

#include <memory>

class Snapshot;

// Every special member is declared here and defined in unique_caretaker.cpp, where Snapshot is complete:
// a declared destructor takes away the implicit moves, and a constructor defaulted here would need the
// snapshot's deleter here. The copies are left out: the std::unique_ptr member deletes them.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions): the member deletes the copies
class Shelf {
 public:
  Shelf();
  ~Shelf();
  Shelf(Shelf&& other) noexcept;
  Shelf& operator=(Shelf&& other) noexcept;

  // Keeps a snapshot of `count`; the one kept before is deleted.
  void Keep(int count);
  // The count kept, or -1 if the shelf holds no snapshot.
  [[nodiscard]] int Kept() const;

 private:
  std::unique_ptr<const Snapshot> kept;
};

#endif
