// Experiment: code that sees only unique_caretaker.h, and so only the snapshot's declaration, makes, moves
// and destroys caretakers.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_unique_caretaker && build/doc/experiment_unique_caretaker
#include <iostream>
#include <utility>

#include "unique_caretaker.h"

int main() {
  Shelf first;
  first.Keep(7);
  Shelf second = std::move(first);
  std::cout << "first: " << first.Kept() << '\n';  // NOLINT(*-use-after-move,*.Move): left empty
  std::cout << "second: " << second.Kept() << '\n';
  return 0;
}
