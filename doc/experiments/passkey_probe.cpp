// Experiment: main makes a key to read a lamp's snapshot. The compiler refuses it: only the Lamp may make
// a LampKey, so a public reader that asks for one is still the Lamp's alone.
#include <string>

#include "lamp_key.h"

std::string Peek(const LampSnapshot& snapshot) { return snapshot.State(LampKey()); }
