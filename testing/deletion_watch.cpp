// DeletionWatch, and the replaced global operator new and delete that report freed addresses to it.
#include "deletion_watch.h"

#include <cstdlib>
#include <new>
#include <stdexcept>

#ifdef _WIN32
#include <malloc.h>
#endif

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

// The replaced allocation functions: every form, so that whichever form a caller uses (GoogleTest takes
// the nothrow one, say), its memory comes from the same allocator that its delete gives it back to, and
// the watch sees the delete. Raw malloc and free are the point here: this is where the program's memory
// comes from.
namespace {

void* Allocate(std::size_t size) noexcept {
  return std::malloc(size == 0 ? 1 : size);  // NOLINT(cppcoreguidelines-no-malloc)
}

void Release(void* memory) noexcept {
  DeletionWatch::NoteDeletion(memory);
  std::free(memory);  // NOLINT(cppcoreguidelines-no-malloc)
}

// Windows' C library has no aligned_alloc; its aligned blocks are freed by _aligned_free alone.
void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  const auto align = static_cast<std::size_t>(alignment);
  const std::size_t rounded = (size == 0 ? align : (size + align - 1) / align * align);
#ifdef _WIN32
  return _aligned_malloc(rounded, align);
#else
  // NOLINTNEXTLINE(cppcoreguidelines-no-malloc)
  return std::aligned_alloc(align, rounded);
#endif
}

void ReleaseAligned(void* memory) noexcept {
  DeletionWatch::NoteDeletion(memory);
#ifdef _WIN32
  _aligned_free(memory);
#else
  // NOLINTNEXTLINE(cppcoreguidelines-no-malloc)
  std::free(memory);
#endif
}

void* AllocateOrThrow(std::size_t size) {
  void* memory = Allocate(size);
  if (memory == nullptr) {
    throw std::bad_alloc();
  }
  return memory;
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
  void* memory = AllocateAligned(size, alignment);
  if (memory == nullptr) {
    throw std::bad_alloc();
  }
  return memory;
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept { return Allocate(size); }

void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t /*size*/) noexcept { Release(memory); }
void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept { Release(memory); }
void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept { Release(memory); }

void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAlignedOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAlignedOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t& /*tag*/) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& /*tag*/) noexcept {
  return AllocateAligned(size, alignment);
}

void operator delete(void* memory, std::align_val_t /*alignment*/) noexcept { ReleaseAligned(memory); }
void operator delete[](void* memory, std::align_val_t /*alignment*/) noexcept { ReleaseAligned(memory); }
void operator delete(void* memory, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
  ReleaseAligned(memory);
}
void operator delete[](void* memory, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
  ReleaseAligned(memory);
}
void operator delete(void* memory, std::align_val_t /*alignment*/, const std::nothrow_t& /*tag*/) noexcept {
  ReleaseAligned(memory);
}
void operator delete[](void* memory, std::align_val_t /*alignment*/, const std::nothrow_t& /*tag*/) noexcept {
  ReleaseAligned(memory);
}
