// Fighter: owns a game fighter's life, defense and attack, makes snapshots of them and goes back to them.
#ifndef FIGHTERSAVE_FIGHTER_H_
#define FIGHTERSAVE_FIGHTER_H_

#include <cstdint>

#include "fighter_memento.h"

class Fighter {
 public:
  // Mind the order: life, defense, attack, unlike FighterMemento's constructor.
  Fighter(std::int32_t initial_life, std::int32_t initial_defense, std::int32_t initial_attack);

  [[nodiscard]] std::int32_t GetLife() const;
  [[nodiscard]] std::int32_t GetDefense() const;
  [[nodiscard]] std::int32_t GetAttack() const;
  void SetLife(std::int32_t value);
  void SetDefense(std::int32_t value);
  void SetAttack(std::int32_t value);

  // Returns a new heap snapshot of the three values. The caller owns it.
  [[nodiscard]] FighterMemento* CreateMemento() const;

  // Sets all three values from the snapshot. The snapshot is neither changed nor taken over.
  // A null snapshot leaves the values as they are.
  void RestoreMemento(const FighterMemento* memento);

  // Writes four lines to standard output, flushing after each: 生命： and life, 攻击： and attack,
  // 防御力： and defense, each number in plain decimal, then a line of 31 hyphens.
  void Show() const;

 private:
  std::int32_t life;
  std::int32_t defense;
  std::int32_t attack;
};

#endif  // FIGHTERSAVE_FIGHTER_H_
