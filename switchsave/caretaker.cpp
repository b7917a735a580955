// Caretaker: holds a snapshot pointer and deletes the one it holds when it goes.
#include "caretaker.h"

Caretaker::~Caretaker() { delete memento; }

void Caretaker::SetMemento(Memento* new_memento) { memento = new_memento; }

Memento* Caretaker::GetMemento() const { return memento; }
