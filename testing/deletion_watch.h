// DeletionWatch: tells a test whether given objects went through operator delete while it watched.
#ifndef TESTING_DELETION_WATCH_H_
#define TESTING_DELETION_WATCH_H_

#include <cstddef>
#include <initializer_list>

// Linking this helper replaces the global operator new and operator delete of the test program with
// versions that pass through to malloc and free and note the watched addresses they free.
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
  bool WasDeleted(const void* address) const;
};

#endif  // TESTING_DELETION_WATCH_H_
