// Originator: owns the switch's live state, makes snapshots of it and goes back to them.
#ifndef SWITCHSAVE_ORIGINATOR_H_
#define SWITCHSAVE_ORIGINATOR_H_

#include <string>

#include "memento.h"

class Originator {
 public:
  // A new switch has an empty state.
  Originator() = default;

  // Returns a copy; changing it leaves the switch as it is.
  [[nodiscard]] std::string GetState() const;
  void SetState(std::string new_state);

  // Returns a new heap snapshot of the current state. The caller owns it.
  [[nodiscard]] Memento* CreateMemento() const;

  // Makes the state a copy of the snapshot's. The snapshot is neither changed nor taken over.
  // A null snapshot leaves the state as it is.
  void RestoreMemento(const Memento* memento);

  // Writes the label 当前状态是： and the state's bytes as one line to standard output, then flushes it.
  void Show() const;

 private:
  std::string state;
};

#endif  // SWITCHSAVE_ORIGINATOR_H_
