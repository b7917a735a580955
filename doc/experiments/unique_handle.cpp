// Exercise answer: std::unique_ptr<const Snapshot> as the handle of a caretaker that is declared while the
// snapshot's class is only declared, its functions that delete a snapshot defined after Snapshot is
// complete, as a caretaker's own source file would define them. In one file it would compile either way;
// unique_caretaker.h shows the layout in separate files, where it matters.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_unique_handle && build/doc/experiment_unique_handle
#include <iostream>
#include <memory>
#include <utility>

// What a header would show the caretaker: the snapshot's class is declared, not defined.
class Counter {
 public:
  class Snapshot;
  using Handle = std::unique_ptr<const Snapshot>;

  void Add(int amount) { count += amount; }
  void Show() const { std::cout << "count: " << count << '\n'; }
  [[nodiscard]] Handle Save() const;
  void Restore(const Snapshot& snapshot);

 private:
  int count = 0;
};

// The caretaker's header. The constructor, the destructor and Keep would delete a snapshot (the
// constructor, if a member's initialization threw), so they are only declared here.
class Shelf {
 public:
  Shelf();
  ~Shelf();
  Shelf(const Shelf&) = delete;
  Shelf& operator=(const Shelf&) = delete;

  // Takes ownership of `snapshot`; the one kept before is deleted.
  void Keep(Counter::Handle snapshot);
  // The snapshot kept, lent for reading; the shelf must hold one.
  [[nodiscard]] const Counter::Snapshot& Latest() const { return *kept; }

 private:
  Counter::Handle kept;
};

// What would be in the originator's own source file: the whole snapshot, and the code that reads it.
class Counter::Snapshot {
  friend class Counter;
  explicit Snapshot(int saved_count) : count(saved_count) {}
  const int count;
};

Counter::Handle Counter::Save() const { return Handle(new Snapshot(count)); }

void Counter::Restore(const Snapshot& snapshot) { count = snapshot.count; }

// What would be in the caretaker's own source file, after it includes the snapshot's definition.
Shelf::Shelf() = default;
Shelf::~Shelf() = default;
void Shelf::Keep(Counter::Handle snapshot) { kept = std::move(snapshot); }

int main() {
  Counter counter;
  Shelf shelf;
  counter.Add(1);
  shelf.Keep(counter.Save());
  counter.Add(2);
  shelf.Keep(counter.Save());  // deletes the snapshot of 1
  counter.Add(4);
  counter.Show();
  counter.Restore(shelf.Latest());
  counter.Show();
  return 0;
}
