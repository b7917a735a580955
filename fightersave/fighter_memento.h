// FighterMemento: one snapshot of a Fighter's three values, sealed against every reader but the Fighter.
#ifndef FIGHTERSAVE_FIGHTER_MEMENTO_H_
#define FIGHTERSAVE_FIGHTER_MEMENTO_H_

#include <cstdint>

class FighterMemento {
 public:
  // Mind the order: life, attack, defense, unlike Fighter's constructor. Nothing changes the values later.
  FighterMemento(std::int32_t saved_life, std::int32_t saved_attack, std::int32_t saved_defense)
      : life(saved_life), defense(saved_defense), attack(saved_attack) {}

 private:
  // Only the Fighter may read a snapshot: code anywhere else that names these fields does not compile.
  friend class Fighter;

  std::int32_t life;
  std::int32_t defense;
  std::int32_t attack;
};

#endif  // FIGHTERSAVE_FIGHTER_MEMENTO_H_
