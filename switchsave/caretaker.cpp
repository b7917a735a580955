// Caretaker: holds a snapshot pointer and deletes the one it holds when it is destroyed.
#include "caretaker.h"

// The delete below needs the whole class, to run its destructor. Through a pointer to a class that is only
// declared, delete runs no destructor, which is undefined behaviour when the destructor is not trivial;
// GCC and Clang only warn about it.
#include "memento.h"

Caretaker::~Caretaker() { delete memento; }

void Caretaker::SetMemento(Memento* new_memento) { memento = new_memento; }

const Memento* Caretaker::GetMemento() const { return memento; }
