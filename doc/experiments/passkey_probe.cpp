// Experiment: main makes a key to read a lamp's snapshot. The compiler refuses it: only the Lamp may make
// a LampKey, so a public reader that asks for one is still the Lamp's alone.
// Build, after the README's build, from the top of the sources (the build stops):
//   cmake --build build --target doc.experiment.passkey_outside_probe
#include <string>

#include "lamp_key.h"

std::string Peek(const LampSnapshot& snapshot) { return snapshot.State(LampKey()); }
