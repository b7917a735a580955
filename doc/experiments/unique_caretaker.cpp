// Experiment: the caretaker's own source file, where the snapshot's class is complete, so that its special
// members can delete a snapshot.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_unique_caretaker && build/doc/experiment_unique_caretaker
#include "unique_caretaker.h"

class Snapshot {
 public:
  explicit Snapshot(int saved_count) : count(saved_count) {}

 private:
  friend class Shelf;
  const int count;
};

Shelf::Shelf() = default;
Shelf::~Shelf() = default;
Shelf::Shelf(Shelf&& other) noexcept = default;
Shelf& Shelf::operator=(Shelf&& other) noexcept = default;

void Shelf::Keep(int count) { kept = std::make_unique<const Snapshot>(count); }

int Shelf::Kept() const { return kept ? kept->count : -1; }
