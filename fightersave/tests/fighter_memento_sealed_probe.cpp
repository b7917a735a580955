// Reads a fighter snapshot's values from outside the Fighter. The compiler must refuse this file.
#include <cstdint>

#include "fighter_memento.h"

std::int32_t PeekInside(const FighterMemento& memento) { return memento.life; }
