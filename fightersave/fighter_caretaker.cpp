// FighterCaretaker: holds a snapshot pointer and deletes the one it holds when it goes.
#include "fighter_caretaker.h"

FighterCaretaker::~FighterCaretaker() { delete memento; }

void FighterCaretaker::SetMemento(FighterMemento* new_memento) { memento = new_memento; }

FighterMemento* FighterCaretaker::GetMemento() const { return memento; }
