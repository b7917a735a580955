// fightersave: changes a fighter's life, attack and defense, then restores them from a kept snapshot.
#include <csignal>
#include <iostream>

#include "fighter.h"
#include "fighter_caretaker.h"

namespace {

// On POSIX systems a write to a pipe nobody reads raises SIGPIPE, and one past the file-size limit raises
// SIGXFSZ; either ends the process by default. Ignored, such a write merely fails, the output stream is
// marked as failed, and the run goes on to its normal end. Windows has neither signal: there a failed write
// only fails.
void IgnoreWriteFailureSignals() {
#ifdef SIGPIPE
  static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
#endif
#ifdef SIGXFSZ
  static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
#endif
}

}  // namespace

int main() {
  IgnoreWriteFailureSignals();

  // The objects are made on the heap and never deleted: they last until the process ends. The pointers to
  // them are static, so that leak checkers find them reachable until then, not lost.
  static auto* const fighter = new Fighter(100, 200, 300);  // life, defense, attack
  fighter->Show();

  static auto* const caretaker = new FighterCaretaker();
  caretaker->SetMemento(fighter->CreateMemento());

  fighter->SetLife(50);
  fighter->SetAttack(250);
  fighter->SetDefense(310);
  fighter->Show();

  fighter->RestoreMemento(caretaker->GetMemento());
  fighter->Show();

  // Waits for Enter; at end of input it returns at once.
  static_cast<void>(std::cin.get());
  return 0;
}
