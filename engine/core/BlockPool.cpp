#include "engine/core/BlockPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>

namespace puff {
namespace {

// Every block starts 16 bytes before what it hands out, with the size class it came from.
struct alignas(16) Header {
  std::uint32_t sizeClass;
  void* heapBlock;  // for blocks straight from the heap: what to give back
};
static_assert(sizeof(Header) == 16);

// Sizes in steps of 16 bytes up to 1 KiB, of 256 up to 8 KiB, then powers of two up to 64 KiB
// (a particle system's buffer); bigger ones, and ones that need more than 16-byte alignment, go
// to the heap each time.
constexpr std::size_t kFineStep = 16, kFineLimit = 1024;
constexpr std::size_t kCoarseStep = 256, kCoarseLimit = 8192;
constexpr std::size_t kLargeLimit = 65536;
constexpr std::size_t kFineClasses = kFineLimit / kFineStep;
constexpr std::size_t kCoarseClasses = (kCoarseLimit - kFineLimit) / kCoarseStep;
constexpr std::size_t kClasses = kFineClasses + kCoarseClasses + 3;  // 16, 32 and 64 KiB
constexpr std::uint32_t kFromHeap = UINT32_MAX;
// New memory for a size is taken this much at a time (or four blocks, when that is more).
constexpr std::size_t kChunkBytes = 16 * 1024;

// The address sanitizer watches each block of the heap; blocks kept here would hide a use after
// free. GCC says it is on by a macro, clang by a feature test.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PUFF_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(PUFF_ADDRESS_SANITIZER)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif

std::size_t ClassOf(std::size_t size) {
  if (size == 0) size = 1;
  if (size <= kFineLimit) return (size + kFineStep - 1) / kFineStep - 1;
  if (size <= kCoarseLimit) return kFineClasses + (size - kFineLimit + kCoarseStep - 1) / kCoarseStep - 1;
  std::size_t sizeClass = kFineClasses + kCoarseClasses;
  for (std::size_t payload = 2 * kCoarseLimit; payload < size; payload *= 2) ++sizeClass;
  return sizeClass;
}

std::size_t PayloadOf(std::size_t sizeClass) {
  if (sizeClass < kFineClasses) return (sizeClass + 1) * kFineStep;
  if (sizeClass < kFineClasses + kCoarseClasses)
    return kFineLimit + (sizeClass - kFineClasses + 1) * kCoarseStep;
  return 2 * kCoarseLimit << (sizeClass - kFineClasses - kCoarseClasses);
}

// A lock held for a few instructions: one atomic exchange takes it and a store gives it back,
// where a mutex costs two calls into the thread library and an atomic operation each way. A
// thread that finds it held gives way to the others until it is free, so it never spins against
// a holder waiting for the same core.
class SpinLock {
 public:
  void lock() noexcept {
    while (_held.exchange(true, std::memory_order_acquire))
      while (_held.load(std::memory_order_relaxed)) std::this_thread::yield();
  }
  void unlock() noexcept { _held.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> _held{false};
};

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  SpinLock lock;
  FreeBlock* free = nullptr;
  char* unused = nullptr;  // the rest of the newest chunk, not yet handed out
  char* unusedEnd = nullptr;
};

constinit std::array<SizeClass, kClasses> g_classes;

// Fresh memory, made ready while a scene loads, that a size class which has run out takes its
// next chunk from: a level's first copies of anything (men, effects, Bullet's solver arrays)
// then take nothing from the heap while it plays (the shipped levels draw up to some 1.5 MiB from
// it when first played). A load that finds less than half of it left makes it up again; what it
// cannot give comes from the heap. Its memory is taken in slabs, a chunk from the first with
// room for it.
constexpr std::size_t kReserveBytes = 4 << 20;
constexpr std::size_t kSlabs = 16;

struct Slab {
  char* next = nullptr;
  char* end = nullptr;
  std::size_t room() const { return static_cast<std::size_t>(end - next); }
};

struct Reserve {
  std::mutex lock;
  std::array<Slab, kSlabs> slabs{};
};

constinit Reserve g_reserve;

char* NewChunk(std::size_t bytes) {
  {
    std::lock_guard<std::mutex> hold(g_reserve.lock);
    for (Slab& slab : g_reserve.slabs)
      if (slab.room() >= bytes) {
        char* chunk = slab.next;
        slab.next += bytes;
        return chunk;
      }
  }
  return static_cast<char*>(::operator new(bytes));
}

void* FromHeap(std::size_t size, std::size_t alignment) {
  std::size_t extra = alignment > sizeof(Header) ? alignment : 0;
  char* raw = static_cast<char*>(::operator new(size + sizeof(Header) + extra));
  auto at = reinterpret_cast<std::uintptr_t>(raw) + sizeof(Header);
  if (extra) at = (at + alignment - 1) / alignment * alignment;
  auto* header = reinterpret_cast<Header*>(at - sizeof(Header));
  header->sizeClass = kFromHeap;
  header->heapBlock = raw;
  return reinterpret_cast<void*>(at);
}

// Each thread keeps the blocks it gives back, up to kKeptPerThread of a size, for its own next
// ones: taking and giving back there needs no lock at all, and the frame's thread does nearly all
// of it. Past that many, and when it has none kept, a thread goes to the size class under its
// lock; one that ends hands what it kept over to the size classes.
constexpr std::uint32_t kKeptPerThread = 64;

struct KeptBlocks {
  enum class State : std::uint8_t { Unused, Keeping, HandedOver };
  std::array<FreeBlock*, kClasses> free{};
  std::array<std::uint32_t, kClasses> count{};
  State state = State::Unused;
};

constinit thread_local KeptBlocks t_kept;

void GiveToClass(std::size_t sizeClass, FreeBlock* first, FreeBlock* last) {
  SizeClass& c = g_classes[sizeClass];
  std::lock_guard<SpinLock> hold(c.lock);
  last->next = c.free;
  c.free = first;
}

struct HandOverAtThreadEnd {
  ~HandOverAtThreadEnd() {
    KeptBlocks& kept = t_kept;
    kept.state = KeptBlocks::State::HandedOver;
    for (std::size_t sizeClass = 0; sizeClass < kClasses; ++sizeClass) {
      FreeBlock* first = std::exchange(kept.free[sizeClass], nullptr);
      kept.count[sizeClass] = 0;
      if (!first) continue;
      FreeBlock* last = first;
      while (last->next) last = last->next;
      GiveToClass(sizeClass, first, last);
    }
  }
};

// False when the thread keeps no more: it has as many of the size, or it is ending.
bool Keep(std::size_t sizeClass, FreeBlock* block) {
  KeptBlocks& kept = t_kept;
  if (kept.state == KeptBlocks::State::Unused) {
    static thread_local HandOverAtThreadEnd handOver;
    (void)handOver;
    kept.state = KeptBlocks::State::Keeping;
  }
  if (kept.state != KeptBlocks::State::Keeping || kept.count[sizeClass] == kKeptPerThread)
    return false;
  block->next = kept.free[sizeClass];
  kept.free[sizeClass] = block;
  ++kept.count[sizeClass];
  return true;
}

FreeBlock* TakeKept(std::size_t sizeClass) {
  KeptBlocks& kept = t_kept;
  FreeBlock* block = kept.free[sizeClass];
  if (block) {
    kept.free[sizeClass] = block->next;
    --kept.count[sizeClass];
  }
  return block;
}

void* Take(std::size_t sizeClass) {
  if (FreeBlock* kept = TakeKept(sizeClass)) return kept;  // its header still names the class
  SizeClass& c = g_classes[sizeClass];
  std::size_t blockBytes = sizeof(Header) + PayloadOf(sizeClass);
  char* block = nullptr;
  {
    std::lock_guard<SpinLock> hold(c.lock);
    if (c.free) {
      block = reinterpret_cast<char*>(c.free);
      c.free = c.free->next;
    } else {
      // Measured as a distance: before the first chunk both ends are null, and null plus an
      // offset is undefined.
      if (static_cast<std::size_t>(c.unusedEnd - c.unused) < blockBytes) {
        std::size_t chunk = std::max(kChunkBytes, 4 * blockBytes) / blockBytes * blockBytes;
        c.unused = NewChunk(chunk);
        c.unusedEnd = c.unused + chunk;
      }
      block = c.unused + sizeof(Header);
      c.unused += blockBytes;
    }
  }
  reinterpret_cast<Header*>(block - sizeof(Header))->sizeClass =
      static_cast<std::uint32_t>(sizeClass);
  return block;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size, std::size_t alignment) {
  if (!kKeepBlocks || size > kLargeLimit || alignment > sizeof(Header))
    return FromHeap(size, alignment);
  return Take(ClassOf(size));
}

// The slab with the least room left gives way to a new one; its rest, too small for most chunks
// by then, is given up.
void BlockPool::MakeReady() {
  if (!kKeepBlocks) return;
  std::lock_guard<std::mutex> hold(g_reserve.lock);
  std::size_t room = 0;
  for (const Slab& slab : g_reserve.slabs) room += slab.room();
  if (room >= kReserveBytes / 2) return;
  Slab& least = *std::min_element(
      g_reserve.slabs.begin(), g_reserve.slabs.end(),
      [](const Slab& a, const Slab& b) { return a.room() < b.room(); });
  std::size_t bytes = kReserveBytes - (room - least.room());
  least.next = static_cast<char*>(::operator new(bytes));
  least.end = least.next + bytes;
}

void BlockPool::Free(void* block) noexcept {
  if (!block) return;
  const Header& header = *reinterpret_cast<const Header*>(static_cast<char*>(block) - sizeof(Header));
  if (header.sizeClass == kFromHeap) {
    ::operator delete(header.heapBlock);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  if (!Keep(header.sizeClass, freed)) GiveToClass(header.sizeClass, freed, freed);
}

}  // namespace puff
