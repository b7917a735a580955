// Ways to forge or change a snapshot from outside the Originator, one per macro. The compiler must refuse
// each of them.
#include "caretaker.h"
#include "memento.h"
#include "originator.h"

void Forge(Originator& originator, Caretaker& caretaker) {
#if defined(COPY_A_SNAPSHOT)
  // A copy would be a second snapshot that the Originator did not make.
  Memento* copy = new Memento(*caretaker.GetMemento());
  caretaker.SetMemento(copy);
#elif defined(OVERWRITE_A_NEW_SNAPSHOT)
  // Even a snapshot the caller owns keeps the values it was made with.
  Memento* mine = originator.CreateMemento();
  *mine = *caretaker.GetMemento();
  caretaker.SetMemento(mine);
#else
#error "name the forgery to try"
#endif
  static_cast<void>(originator);
}
