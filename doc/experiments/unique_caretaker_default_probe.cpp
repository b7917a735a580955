// Experiment: the caretaker of unique_caretaker.h with its constructor defaulted in the header, as
// switchsave/caretaker.h has it. Where only the snapshot's declaration is seen, that constructor needs the
// std::unique_ptr's deleter, which cannot delete an incomplete class: the compiler refuses it.
// Build, after the README's build, from the top of the sources (the build stops):
//   cmake --build build --target doc.experiment.unique_caretaker_default_probe
#include <memory>

class Snapshot;

class Shelf {
 public:
  Shelf() = default;
  ~Shelf();
  Shelf(Shelf&& other) noexcept;
  Shelf& operator=(Shelf&& other) noexcept;

 private:
  std::unique_ptr<const Snapshot> kept;
};

void MakeOne() { Shelf shelf; }
