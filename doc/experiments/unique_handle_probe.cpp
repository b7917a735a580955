// Exercise answer: a std::unique_ptr as the opaque handle, in a caretaker's own source file, which sees
// only the snapshot's declaration, as a caretaker's header gives it. The compiler refuses it: the
// caretaker's destructor and Keep delete a snapshot with a plain delete, which needs the whole class.
// Build, after the README's build, from the top of the sources (the build stops):
//   cmake --build build --target doc.experiment.unique_handle_incomplete_probe
#include <memory>
#include <utility>

class Snapshot;

class Shelf {
 public:
  void Keep(std::unique_ptr<const Snapshot> snapshot) { kept = std::move(snapshot); }

 private:
  std::unique_ptr<const Snapshot> kept;
};

void KeepTwice(Shelf& shelf, std::unique_ptr<const Snapshot> first, std::unique_ptr<const Snapshot> second) {
  shelf.Keep(std::move(first));
  shelf.Keep(std::move(second));
}

// A shelf of its own, destroyed at the end: the destructor, left to the compiler, deletes what it keeps.
void KeepOnce(std::unique_ptr<const Snapshot> snapshot) {
  Shelf shelf;
  shelf.Keep(std::move(snapshot));
}
