// Experiment: snapshots taken while another thread changes the state. The state is two balances whose sum
// never changes; a snapshot read between the two halves of a transfer would show a sum that never was.
// The snapshot is taken under the same lock as every change, so each one holds a state that really was.
// The other thread runs through all the snapshots, and at least one transfer falls between any two, so a
// Save without the lock would be seen reading in the middle of one.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_threads && build/doc/experiment_threads
#include <atomic>
#include <cstdint>
#include <iostream>
#include <mutex>
#include <thread>

// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): the padding keeps the two balances apart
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
  // On a cache line of its own, as two accounts apart in memory would be: reading it takes long enough
  // for a transfer to fall between the reads of the two balances.
  alignas(64) int64_t second = 0;
};

int main() {
  Accounts accounts;
  // Relaxed, so that they order nothing else: only the lock may keep Save from a transfer's middle.
  std::atomic<int64_t> transfers_done{0};
  std::atomic<bool> snapshots_done{false};
  std::thread transfers([&] {
    while (!snapshots_done.load(std::memory_order_relaxed)) {
      accounts.Transfer();
      transfers_done.fetch_add(1, std::memory_order_relaxed);
    }
  });
  int wrong = 0;
  int64_t seen = 0;
  for (int i = 0; i < 10000; ++i) {
    while (transfers_done.load(std::memory_order_relaxed) == seen) {
      std::this_thread::yield();  // until a transfer has run since the last snapshot
    }
    seen = transfers_done.load(std::memory_order_relaxed);
    if (accounts.Save().Total() != 1000000) {
      ++wrong;
    }
  }
  snapshots_done.store(true, std::memory_order_relaxed);
  transfers.join();
  std::cout << "snapshots whose total is wrong: " << wrong << " of 10000\n";
  return 0;
}
