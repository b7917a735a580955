// Reads a snapshot's state from outside the Originator. The compiler must refuse this file.
#include <string>

#include "memento.h"

std::string PeekInside(const Memento& memento) { return memento.state; }
