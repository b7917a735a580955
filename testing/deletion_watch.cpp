// DeletionWatch: replaced global operator new and delete that note which watched addresses are freed.
#include "deletion_watch.h"

#include <array>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {

// The watch's state lives in fixed storage: operator delete must not allocate.
struct WatchState {
  bool active = false;
  std::size_t count = 0;
  std::array<const void*, DeletionWatch::kMaxWatched> addresses{};
  std::array<bool, DeletionWatch::kMaxWatched> deleted{};
};

WatchState& State() {
  static WatchState state;
  return state;
}

void NoteDeletion(const void* address) {
  WatchState& state = State();
  if (!state.active || address == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < state.count; ++i) {
    if (state.addresses.at(i) == address) {
      state.deleted.at(i) = true;
    }
  }
}

}  // namespace

DeletionWatch::DeletionWatch(std::initializer_list<const void*> addresses) {
  WatchState& state = State();
  if (state.active || addresses.size() > kMaxWatched) {
    throw std::logic_error("DeletionWatch: one watch at a time, of at most kMaxWatched addresses");
  }
  state = WatchState{};
  for (const void* address : addresses) {
    state.addresses.at(state.count++) = address;
  }
  state.active = true;
}

DeletionWatch::~DeletionWatch() { State().active = false; }

bool DeletionWatch::WasDeleted(const void* address) const {
  const WatchState& state = State();
  for (std::size_t i = 0; i < state.count; ++i) {
    if (state.addresses.at(i) == address) {
      return state.deleted.at(i);
    }
  }
  throw std::logic_error("DeletionWatch: asked about an address it does not watch");
}

// The replaced allocation functions. Array and aligned forms keep their defaults, which are paired among
// themselves.
void* operator new(std::size_t size) {
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) {
    throw std::bad_alloc();
  }
  return memory;
}

void operator delete(void* memory) noexcept {
  NoteDeletion(memory);
  std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
  NoteDeletion(memory);
  std::free(memory);
}
