// Experiment (C++20): one history for any originator, constrained by a concept. Restorable says what the
// history needs of an originator: a Snapshot type, a Save that makes one, a Restore that takes one. The
// history never looks inside a snapshot, so the seal of each originator stays as it is.
#include <concepts>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

template <typename T>
concept Restorable = std::movable<typename T::Snapshot> &&
    requires(T& originator, const T& saved_from, const typename T::Snapshot& snapshot) {
  { saved_from.Save() } -> std::same_as<typename T::Snapshot>;
  originator.Restore(snapshot);
};

// The caretaker, for any Restorable originator: a snapshot before each change, undone newest first.
template <Restorable T>
class History {
 public:
  explicit History(T& watched) : originator(watched) {}

  void Record() { kept.push_back(originator.Save()); }
  // Goes one change back; false if there is nothing to undo.
  bool Undo() {
    if (kept.empty()) {
      return false;
    }
    originator.Restore(kept.back());
    kept.pop_back();
    return true;
  }

 private:
  T& originator;
  std::vector<typename T::Snapshot> kept;
};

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
    int count;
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
