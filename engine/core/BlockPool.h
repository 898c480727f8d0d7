#pragma once
// Memory for the small blocks that come and go while a level plays: objects, components, their
// lifetime blocks, routine frames, physics bodies. A freed block is kept for the next one of its
// size instead of going back to the heap, so a level stops asking the heap for them once its
// first copies have come and gone. The pool keeps what it has taken (as much as was ever alive
// at once) until the process ends. Safe to use from any thread: each keeps a few of the blocks
// it freed for its own next ones, without a lock, and hands them over when it ends.
//
// Only memory is reused: every object is still constructed afresh in it.

#include <cstddef>
#include <new>
#include <string>
#include <vector>

namespace puff {

namespace BlockPool {
// At least `size` bytes, aligned to 16 or to `alignment` if that is more.
void* Allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t));
// A block from Allocate, or null.
void Free(void* block) noexcept;
// Called once a scene has loaded: makes room ahead for what the level will make while it plays,
// so that a size class that runs out takes nothing from the heap then.
void MakeReady();
}  // namespace BlockPool

// A base that puts a class's objects, and those of the classes derived from it, in the pool.
class PooledMemory {
 public:
  static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    return BlockPool::Allocate(size, static_cast<std::size_t>(alignment));
  }
  static void operator delete(void* block) noexcept { BlockPool::Free(block); }
  static void operator delete(void* block, std::align_val_t) noexcept { BlockPool::Free(block); }
};

// For containers and shared blocks that should draw from the pool.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T* block, std::size_t) noexcept { BlockPool::Free(block); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

template <class T>
using PooledVector = std::vector<T, PoolAllocator<T>>;
using PooledString = std::basic_string<char, std::char_traits<char>, PoolAllocator<char>>;

}  // namespace puff
