// Experiment (C++20): one history for any originator, constrained by a concept (restorable_history.h),
// used for a switch and for a counter, whose snapshots are unalike: the counter's keeps a const member,
// which no assignment can change and which the history never needs to assign.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_generic_history && build/doc/experiment_generic_history
#include <iostream>
#include <string>
#include <utility>

#include "restorable_history.h"

class Switch {
 public:
  class Snapshot {
    friend class Switch;
    explicit Snapshot(std::string saved_state) : state(std::move(saved_state)) {}
    std::string state;
  };
  void Set(std::string new_state) { state = std::move(new_state); }
  void Show() const { std::cout << "switch: " << state << '\n'; }
  [[nodiscard]] Snapshot Save() const { return Snapshot(state); }
  void Restore(const Snapshot& snapshot) { state = snapshot.state; }

 private:
  std::string state = "off";
};

class Counter {
 public:
  class Snapshot {
    friend class Counter;
    explicit Snapshot(int saved_count) : count(saved_count) {}
    const int count;
  };
  void Add(int amount) { count += amount; }
  void Show() const { std::cout << "counter: " << count << '\n'; }
  [[nodiscard]] Snapshot Save() const { return Snapshot(count); }
  void Restore(const Snapshot& snapshot) { count = snapshot.count; }

 private:
  int count = 0;
};

int main() {
  Switch light;
  History<Switch> switch_history(light);
  switch_history.Record();
  light.Set("on");
  light.Show();
  switch_history.Undo();
  light.Show();

  Counter counter;
  History<Counter> counter_history(counter);
  for (int step = 1; step <= 3; ++step) {
    counter_history.Record();
    counter.Add(step);
  }
  counter.Show();
  while (counter_history.Undo()) {
    counter.Show();
  }
  return 0;
}
