// Experiment: main makes a key to read a lamp's snapshot. The compiler refuses it: only the Lamp may make
// a LampKey, so a public reader that asks for one is still the Lamp's alone.
#include <string>
#include <utility>

class Lamp;

class LampKey {
  friend class Lamp;
  LampKey() {}
};

class LampSnapshot {
 public:
  LampSnapshot(LampKey /*unused*/, std::string saved_state) : state(std::move(saved_state)) {}
  [[nodiscard]] const std::string& State(LampKey /*unused*/) const { return state; }

 private:
  std::string state;
};

std::string Peek(const LampSnapshot& snapshot) { return snapshot.State(LampKey()); }
