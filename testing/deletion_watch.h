// DeletionWatch: tells a test whether given objects went through operator delete while it watched.
#ifndef TESTING_DELETION_WATCH_H_
#define TESTING_DELETION_WATCH_H_

#include <array>
#include <cstddef>
#include <initializer_list>

// Linking this helper replaces every form of the test program's global operator new and operator delete
// (plain, array, nothrow, sized and aligned) with versions that pass through to the C library's allocator,
// and report each freed address to the watch in force.
class DeletionWatch {
 public:
  static constexpr std::size_t kMaxWatched = 4;

  // Starts watching up to kMaxWatched addresses. One watch at a time.
  explicit DeletionWatch(std::initializer_list<const void*> addresses);
  // Stops watching.
  ~DeletionWatch();

  DeletionWatch(const DeletionWatch&) = delete;
  DeletionWatch& operator=(const DeletionWatch&) = delete;
  DeletionWatch(DeletionWatch&&) = delete;
  DeletionWatch& operator=(DeletionWatch&&) = delete;

  // True if `address`, one of the watched, was passed to operator delete since the watch began.
  [[nodiscard]] bool WasDeleted(const void* address) const;

  // Called by operator delete for every address it frees. It must not allocate.
  static void NoteDeletion(const void* address) noexcept;

 private:
  // The index of `address` among the watched, or count_ if it is not one of them.
  [[nodiscard]] std::size_t IndexOf(const void* address) const noexcept;

  std::size_t count_ = 0;
  std::array<const void*, kMaxWatched> addresses_{};
  std::array<bool, kMaxWatched> deleted_{};
};

#endif  // TESTING_DELETION_WATCH_H_
