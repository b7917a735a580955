// Experiment (C++20): the counter's snapshot of generic_history.cpp, with its const member, under a history
// constrained by std::movable, which asks for assignment too: the compiler refuses it.
// Build, after the README's build, from the top of the sources (the build stops):
//   cmake --build build --target doc.experiment.generic_history_movable_probe
#include <concepts>

struct Counter {
  struct Snapshot {
    const int count;
  };
};

template <typename T>
requires std::movable<typename T::Snapshot>
class History {
};

History<Counter> counter_history;
