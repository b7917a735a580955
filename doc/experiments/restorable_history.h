// A history for any originator, constrained by a C++20 concept; shared by the experiment and its probe.
#ifndef MEMENTO_DOC_EXPERIMENTS_RESTORABLE_HISTORY_H
#define MEMENTO_DOC_EXPERIMENTS_RESTORABLE_HISTORY_H

#include <concepts>
#include <vector>

// What the history needs of an originator: a Snapshot type that can be moved into the vector (never
// assigned), a Save that makes one, a Restore that takes one. The history never looks inside a snapshot,
// so the seal of each originator stays as it is.
template <typename T>
concept Restorable = std::move_constructible<typename T::Snapshot> &&
    requires(T& originator, const T& saved_from, const typename T::Snapshot& snapshot) {
  { saved_from.Save() } -> std::same_as<typename T::Snapshot>;
  originator.Restore(snapshot);
};

// The caretaker, for any Restorable originator: a snapshot before each change, undone newest first.
template <Restorable T>
class History {
 public:
  explicit History(T& watched) : originator(watched) {}

  void Record() { kept.push_back(originator.Save()); }
  // Goes one change back; false if there is nothing to undo.
  bool Undo() {
    if (kept.empty()) {
      return false;
    }
    originator.Restore(kept.back());
    kept.pop_back();
    return true;
  }

 private:
  T& originator;
  std::vector<typename T::Snapshot> kept;
};

#endif
