// FighterMemento: one snapshot of a Fighter's three values, sealed against every class but the Fighter.
#ifndef FIGHTERSAVE_FIGHTER_MEMENTO_H_
#define FIGHTERSAVE_FIGHTER_MEMENTO_H_

#include <cstdint>

// What the compiler holds to: only the Fighter makes a snapshot and reads its values; nobody, the Fighter
// included, changes them once it is made, as they are const and a snapshot can be neither copied nor
// assigned. Anyone may delete one through a pointer, as C++ allows even through a pointer to const.
class FighterMemento {
 public:
  FighterMemento(const FighterMemento&) = delete;
  FighterMemento& operator=(const FighterMemento&) = delete;
  ~FighterMemento() = default;

 private:
  friend class Fighter;

  // Mind the order: life, attack, defense, unlike Fighter's constructor.
  FighterMemento(std::int32_t saved_life, std::int32_t saved_attack, std::int32_t saved_defense)
      : life(saved_life), defense(saved_defense), attack(saved_attack) {}

  const std::int32_t life;
  const std::int32_t defense;
  const std::int32_t attack;
};

#endif  // FIGHTERSAVE_FIGHTER_MEMENTO_H_
