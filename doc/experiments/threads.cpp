// Experiment: snapshots taken while another thread changes the state. The state is two balances whose sum
// never changes; a snapshot read between the two halves of a transfer would show a sum that never was.
// The snapshot is taken under the same lock as every change, so each one holds a state that really was.
#include <cstdint>
#include <iostream>
#include <mutex>
#include <thread>

class Accounts {
 public:
  class Snapshot {
   public:
    [[nodiscard]] int64_t Total() const { return first + second; }

   private:
    friend class Accounts;
    Snapshot(int64_t saved_first, int64_t saved_second) : first(saved_first), second(saved_second) {}
    int64_t first;
    int64_t second;
  };

  // Moves one unit from the first balance to the second; both halves under one lock.
  void Transfer() {
    const std::lock_guard<std::mutex> lock(mutex);
    --first;
    ++second;
  }

  // Reads both balances under the lock that every change takes, so never in the middle of a transfer.
  [[nodiscard]] Snapshot Save() const {
    const std::lock_guard<std::mutex> lock(mutex);
    return {first, second};
  }

  void Restore(const Snapshot& snapshot) {
    const std::lock_guard<std::mutex> lock(mutex);
    first = snapshot.first;
    second = snapshot.second;
  }

 private:
  mutable std::mutex mutex;
  int64_t first = 1000000;
  int64_t second = 0;
};

int main() {
  Accounts accounts;
  std::thread transfers([&accounts] {
    for (int i = 0; i < 1000000; ++i) {
      accounts.Transfer();
    }
  });
  int wrong = 0;
  for (int i = 0; i < 10000; ++i) {
    if (accounts.Save().Total() != 1000000) {
      ++wrong;
    }
  }
  transfers.join();
  std::cout << "snapshots whose total is wrong: " << wrong << " of 10000\n";
  return 0;
}
