// Experiment: snapshots kept by value, with no heap object of their own and no owner to delete them: one in
// a std::optional, then a history of them in a std::vector.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_value_snapshots && build/doc/experiment_value_snapshots
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Switch {
 public:
  // A snapshot as a value: anyone may copy one or destroy one, but only the Switch makes one or reads it,
  // so every copy holds a state that the Switch really had.
  class Snapshot {
   private:
    friend class Switch;
    explicit Snapshot(std::string saved_state) : state(std::move(saved_state)) {}
    std::string state;
  };

  void Set(std::string new_state) { state = std::move(new_state); }
  void Show() const { std::cout << "state: " << state << '\n'; }
  [[nodiscard]] Snapshot Save() const { return Snapshot(state); }
  void Restore(const Snapshot& snapshot) { state = snapshot.state; }

 private:
  std::string state;
};

int main() {
  Switch light;
  light.Set("on");
  light.Show();

  // At most one snapshot; empty until one is kept.
  std::optional<Switch::Snapshot> kept;
  kept = light.Save();
  light.Set("off");
  light.Show();
  light.Restore(*kept);
  light.Show();

  // A snapshot before each change; going back takes the newest first.
  std::vector<Switch::Snapshot> history;
  for (const char* next : {"dim", "bright", "off"}) {
    history.push_back(light.Save());
    light.Set(next);
  }
  light.Show();
  while (!history.empty()) {
    light.Restore(history.back());
    history.pop_back();
    light.Show();
  }
  return 0;
}
