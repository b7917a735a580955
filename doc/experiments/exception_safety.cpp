// Experiment: a restore that throws half way. A fighter's restore checks each value against a rule of
// the game that may have changed since the snapshot was taken. Restoring value by value leaves a fighter
// that is half old, half new; building the new values first and then swapping them in leaves it whole.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_exception_safety && build/doc/experiment_exception_safety
#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <utility>

class Fighter {
 public:
  class Snapshot {
   private:
    friend class Fighter;
    struct Values {
      int32_t life;
      int32_t attack;
      int32_t defense;
    };
    explicit Snapshot(Values saved) : values(saved) {}
    Values values;
  };

  Fighter(int32_t life, int32_t attack, int32_t defense) : now{life, attack, defense} {}

  void Change(int32_t life, int32_t attack, int32_t defense) { now = {life, attack, defense}; }
  // A rule of the game, not part of the fighter's saved state: the most defense a fighter may have.
  void LimitDefense(int32_t limit) { defense_limit = limit; }
  void Show(const char* label) const {
    std::cout << label << ": life " << now.life << ", attack " << now.attack << ", defense " << now.defense
              << '\n';
  }
  [[nodiscard]] Snapshot Save() const { return Snapshot(now); }

  // Sets the values one by one, each after its check: a refused value leaves those before it changed.
  void RestoreValueByValue(const Snapshot& snapshot) {
    now.life = snapshot.values.life;
    now.attack = snapshot.values.attack;
    now.defense = Checked(snapshot.values.defense);
  }

  // The strong guarantee: the new values are built and checked in a copy, and only a step that cannot
  // throw puts them in place. A refused snapshot leaves the fighter as it was.
  void Restore(const Snapshot& snapshot) {
    Snapshot::Values next = snapshot.values;
    next.defense = Checked(next.defense);
    std::swap(now, next);
  }

 private:
  [[nodiscard]] int32_t Checked(int32_t defense) const {
    if (defense > defense_limit) {
      throw std::out_of_range("defense above the limit");
    }
    return defense;
  }

  Snapshot::Values now;
  int32_t defense_limit = INT32_MAX;
};

int main() {
  Fighter fighter(100, 300, 200);
  const Fighter::Snapshot saved = fighter.Save();
  fighter.Change(50, 250, 110);
  fighter.LimitDefense(150);  // the saved defense, 200, is no longer allowed
  fighter.Show("before");

  try {
    fighter.RestoreValueByValue(saved);
  } catch (const std::out_of_range& error) {
    std::cout << "refused: " << error.what() << '\n';
  }
  fighter.Show("value by value");  // life and attack came back, defense did not

  fighter.Change(50, 250, 110);
  try {
    fighter.Restore(saved);
  } catch (const std::out_of_range& error) {
    std::cout << "refused: " << error.what() << '\n';
  }
  fighter.Show("build, then swap");  // unchanged
  return 0;
}
