// FighterCaretaker: holds a snapshot pointer and deletes the one it holds when it is destroyed.
#include "fighter_caretaker.h"

// The delete below needs the whole class, to run its destructor. Through a pointer to a class that is only
// declared, delete runs no destructor, which is undefined behaviour when the destructor is not trivial;
// GCC and Clang only warn about it.
#include "fighter_memento.h"

FighterCaretaker::~FighterCaretaker() { delete memento; }

void FighterCaretaker::SetMemento(FighterMemento* new_memento) { memento = new_memento; }

const FighterMemento* FighterCaretaker::GetMemento() const { return memento; }
