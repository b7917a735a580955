// Fighter: the three values, their snapshots, and the block of lines that shows them.
#include "fighter.h"

#include <cstdint>
#include <iostream>
#include <string_view>

namespace {

// The labels in GBK, code page 936, each ending in a full-width colon.
constexpr std::string_view kLifeLabel = "\xC9\xFA\xC3\xFC\xA3\xBA";             // 生命： ("life:")
constexpr std::string_view kAttackLabel = "\xB9\xA5\xBB\xF7\xA3\xBA";           // 攻击： ("attack:")
constexpr std::string_view kDefenseLabel = "\xB7\xC0\xD3\xF9\xC1\xA6\xA3\xBA";  // 防御力： ("defense:")
constexpr std::string_view kBlockEnd = "-------------------------------";       // 31 hyphens

}  // namespace

Fighter::Fighter(std::int32_t initial_life, std::int32_t initial_defense, std::int32_t initial_attack)
    : life(initial_life), defense(initial_defense), attack(initial_attack) {}

std::int32_t Fighter::GetLife() const { return life; }
std::int32_t Fighter::GetDefense() const { return defense; }
std::int32_t Fighter::GetAttack() const { return attack; }

void Fighter::SetLife(std::int32_t value) { life = value; }
void Fighter::SetDefense(std::int32_t value) { defense = value; }
void Fighter::SetAttack(std::int32_t value) { attack = value; }

FighterMemento* Fighter::CreateMemento() const { return new FighterMemento(life, attack, defense); }

void Fighter::RestoreMemento(const FighterMemento* memento) {
  if (memento == nullptr) {
    return;
  }
  life = memento->life;
  attack = memento->attack;
  defense = memento->defense;
}

void Fighter::Show() const {
  std::cout << kLifeLabel << life << std::endl;
  std::cout << kAttackLabel << attack << std::endl;
  std::cout << kDefenseLabel << defense << std::endl;
  std::cout << kBlockEnd << std::endl;
}
