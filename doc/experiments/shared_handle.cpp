// Experiment: std::shared_ptr<const Snapshot> as an opaque handle. The caretaker below is compiled while
// the snapshot's class is only declared: it copies, keeps and destroys handles all the same, because each
// handle carries the deleter that Save() made where the class was complete.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_shared_handle && build/doc/experiment_shared_handle
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

// What a header would show the caretaker: the snapshot's class is declared, not defined.
class Counter {
 public:
  class Snapshot;
  using Handle = std::shared_ptr<const Snapshot>;

  void Add(int amount) { count += amount; }
  void Show() const { std::cout << "count: " << count << '\n'; }
  [[nodiscard]] Handle Save() const;
  void Restore(const Handle& snapshot);

 private:
  int count = 0;
};

// The caretaker: every function here is compiled before Counter::Snapshot is defined.
class Shelf {
 public:
  void Keep(Counter::Handle snapshot) { kept.push_back(std::move(snapshot)); }
  [[nodiscard]] Counter::Handle Latest() const { return kept.back(); }
  void Clear() { kept.clear(); }

 private:
  std::vector<Counter::Handle> kept;
};

// What would be in the originator's own source file: the whole snapshot, and the code that reads it.
class Counter::Snapshot {
  friend class Counter;
  explicit Snapshot(int saved_count) : count(saved_count) {}
  const int count;
};

// The handle's deleter is made here, where Snapshot is complete. The constructor is private, so
// make_shared cannot call it.
Counter::Handle Counter::Save() const { return Handle(new Snapshot(count)); }

void Counter::Restore(const Handle& snapshot) { count = snapshot->count; }

int main() {
  Counter counter;
  counter.Add(1);
  Shelf shelf;
  shelf.Keep(counter.Save());

  counter.Add(2);
  counter.Show();
  counter.Restore(shelf.Latest());
  counter.Show();

  // A second handle to the same snapshot keeps it alive after the shelf has dropped its own.
  const Counter::Handle copy = shelf.Latest();
  shelf.Clear();
  counter.Add(5);
  counter.Show();
  counter.Restore(copy);
  counter.Show();
  return 0;
}
