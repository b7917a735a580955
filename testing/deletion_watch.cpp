// DeletionWatch, and the replaced global operator new and delete that report freed addresses to it.
#include "deletion_watch.h"

#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {

// The watch in force, if any.
DeletionWatch* active_watch = nullptr;

}  // namespace

DeletionWatch::DeletionWatch(std::initializer_list<const void*> addresses) {
  if (active_watch != nullptr || addresses.size() > kMaxWatched) {
    throw std::logic_error("DeletionWatch: one watch at a time, of at most kMaxWatched addresses");
  }
  for (const void* address : addresses) {
    addresses_.at(count_++) = address;
  }
  active_watch = this;
}

DeletionWatch::~DeletionWatch() { active_watch = nullptr; }

bool DeletionWatch::WasDeleted(const void* address) const {
  const std::size_t index = IndexOf(address);
  if (index == count_) {
    throw std::logic_error("DeletionWatch: asked about an address it does not watch");
  }
  return deleted_.at(index);
}

void DeletionWatch::NoteDeletion(const void* address) noexcept {
  if (active_watch == nullptr || address == nullptr) {
    return;
  }
  const std::size_t index = active_watch->IndexOf(address);
  if (index != active_watch->count_) {
    active_watch->deleted_.at(index) = true;
  }
}

std::size_t DeletionWatch::IndexOf(const void* address) const noexcept {
  std::size_t index = 0;
  while (index < count_ && addresses_.at(index) != address) {
    ++index;
  }
  return index;
}

// The replaced allocation functions. The array and aligned forms keep their defaults, which pair among
// themselves. Raw malloc and free are the point here: this is where the program's memory comes from.
void* operator new(std::size_t size) {
  void* memory = std::malloc(size == 0 ? 1 : size);  // NOLINT(cppcoreguidelines-no-malloc)
  if (memory == nullptr) {
    throw std::bad_alloc();
  }
  return memory;
}

void operator delete(void* memory) noexcept {
  DeletionWatch::NoteDeletion(memory);
  std::free(memory);  // NOLINT(cppcoreguidelines-no-malloc)
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
  DeletionWatch::NoteDeletion(memory);
  std::free(memory);  // NOLINT(cppcoreguidelines-no-malloc)
}
