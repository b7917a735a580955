// Exercise answer: a std::unique_ptr as the opaque handle, held by a caretaker that sees only the
// snapshot's declaration. The compiler refuses it: unique_ptr deletes with a plain delete, which needs the
// whole class, where a shared_ptr carries a deleter made where the class was complete.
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
