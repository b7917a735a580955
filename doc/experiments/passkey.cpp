// Experiment: a passkey instead of friend. The snapshot's constructor and its reader are public, but each
// asks for a LampKey, and only the Lamp can make one. The snapshot names no friend, and std::make_unique
// can build it, which a private constructor forbids.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_passkey && build/doc/experiment_passkey
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "lamp_key.h"

class Lamp {
 public:
  void Set(std::string new_state) { state = std::move(new_state); }
  void Show() const { std::cout << "lamp: " << state << '\n'; }
  [[nodiscard]] std::unique_ptr<const LampSnapshot> Save() const {
    return std::make_unique<const LampSnapshot>(LampKey(), state);
  }
  void Restore(const LampSnapshot& snapshot) { state = snapshot.State(LampKey()); }

 private:
  std::string state = "off";
};

int main() {
  Lamp lamp;
  lamp.Set("on");
  const std::unique_ptr<const LampSnapshot> saved = lamp.Save();
  lamp.Set("off");
  lamp.Show();
  lamp.Restore(*saved);
  lamp.Show();
  return 0;
}
