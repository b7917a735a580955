// Experiment (C++20): a history of an int, which has no Snapshot, Save or Restore. The compiler refuses it
// at the declaration, naming the concept that int does not satisfy, not somewhere inside the history.
#include <concepts>
#include <vector>

template <typename T>
concept Restorable = std::movable<typename T::Snapshot> &&
    requires(T& originator, const T& saved_from, const typename T::Snapshot& snapshot) {
  { saved_from.Save() } -> std::same_as<typename T::Snapshot>;
  originator.Restore(snapshot);
};

template <Restorable T>
class History {
 public:
  void Record(const T& originator) { kept.push_back(originator.Save()); }

 private:
  std::vector<typename T::Snapshot> kept;
};

History<int> numbers;
