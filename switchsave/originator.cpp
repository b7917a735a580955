// Originator: the switch state, its snapshots, and the line that shows it.
#include "originator.h"

#include <iostream>
#include <string>
#include <string_view>
#include <utility>

namespace {

// 当前状态是： ("the current state is:") in GBK, code page 936, ending in a full-width colon.
constexpr std::string_view kStateLabel = "\xB5\xB1\xC7\xB0\xD7\xB4\xCC\xAC\xCA\xC7\xA3\xBA";

}  // namespace

std::string Originator::GetState() const { return state; }

void Originator::SetState(std::string new_state) { state = std::move(new_state); }

Memento* Originator::CreateMemento() const { return new Memento(state); }

void Originator::RestoreMemento(const Memento* memento) {
  if (memento != nullptr) {
    state = memento->state;
  }
}

void Originator::Show() const { std::cout << kStateLabel << state << std::endl; }
