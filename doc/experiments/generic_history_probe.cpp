// Experiment (C++20): a history of an int, which has no Snapshot, Save or Restore. The compiler refuses it
// at the declaration, naming the concept that int does not satisfy, not somewhere inside the history.
// Build, after the README's build, from the top of the sources (the build stops):
//   cmake --build build --target doc.experiment.generic_history_constraint_probe
#include "restorable_history.h"

int watched = 0;
History<int> numbers(watched);
