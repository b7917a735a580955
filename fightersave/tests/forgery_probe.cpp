// Ways to forge or pass on a fighter snapshot from outside the Fighter, one per macro. The compiler must
// refuse each of them.
#include "fighter.h"
#include "fighter_caretaker.h"
#include "fighter_memento.h"

void Forge(Fighter& fighter, FighterCaretaker& caretaker, FighterCaretaker& other) {
#if defined(MAKE_A_SNAPSHOT)
  // Values the fighter never had.
  caretaker.SetMemento(new FighterMemento(1, 2, 3));
#elif defined(OVERWRITE_THROUGH_THE_CARETAKER)
  *caretaker.GetMemento() = *other.GetMemento();
#elif defined(HAND_OVER_TO_ANOTHER_CARETAKER)
  // Both caretakers would delete the one snapshot.
  other.SetMemento(caretaker.GetMemento());
#else
#error "name the forgery to try"
#endif
  fighter.RestoreMemento(caretaker.GetMemento());
  static_cast<void>(other);
}
