// Experiment: the caretaker of unique_caretaker.h with only its destructor declared, as its header must
// declare it. The declared destructor takes away the implicit moves, so a move falls back on the copy
// constructor, which the std::unique_ptr member deletes: the compiler refuses it.
// Build, after the README's build, from the top of the sources (the build stops):
//   cmake --build build --target doc.experiment.unique_caretaker_move_probe
#include <memory>
#include <utility>

class Snapshot;

class Shelf {
 public:
  Shelf();
  ~Shelf();

 private:
  std::unique_ptr<const Snapshot> kept;
};

Shelf Take(Shelf& from) { return std::move(from); }
