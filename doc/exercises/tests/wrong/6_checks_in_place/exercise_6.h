// A wrong answer to Exercise 6: Restore copies the whole snapshot first and checks it in place, too late.
#ifndef EXERCISES_EXERCISE_6_H_
#define EXERCISES_EXERCISE_6_H_

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

class Fighter final {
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
  // A rule of the game, not part of the saved state: the most defense a fighter may have.
  void LimitDefense(int32_t limit) { defense_limit = limit; }
  [[nodiscard]] std::string Describe() const {
    return "life " + std::to_string(now.life) + ", attack " + std::to_string(now.attack) + ", defense " +
           std::to_string(now.defense);
  }
  [[nodiscard]] Snapshot Save() const { return Snapshot(now); }

  void Restore(const Snapshot& snapshot) {
    now = snapshot.values;
    now.defense = Checked(now.defense);
  }

 private:
  // Throws std::out_of_range if `defense` is above the limit; returns it otherwise.
  [[nodiscard]] int32_t Checked(int32_t defense) const {
    if (defense > defense_limit) {
      throw std::out_of_range("defense above the limit");
    }
    return defense;
  }

  Snapshot::Values now;
  int32_t defense_limit = INT32_MAX;
};

#endif  // EXERCISES_EXERCISE_6_H_
