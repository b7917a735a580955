// switchsave: switches a text state on and off, then back on from a snapshot kept by a caretaker.
#include <csignal>
#include <iostream>

#include "caretaker.h"
#include "originator.h"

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
  static auto* const originator = new Originator();
  originator->SetState("on");
  originator->Show();

  static auto* const caretaker = new Caretaker();
  caretaker->SetMemento(originator->CreateMemento());

  originator->SetState("off");
  originator->Show();

  originator->RestoreMemento(caretaker->GetMemento());
  originator->Show();

  // Waits for Enter; at end of input it returns at once.
  static_cast<void>(std::cin.get());
  return 0;
}
