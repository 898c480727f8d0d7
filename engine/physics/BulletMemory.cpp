/*
 * Routes Bullet's aligned allocations through the engine's block pool.
 */
#include "engine/physics/internal/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <mutex>

#include "engine/core/BlockPool.h"

namespace puff::detail {
namespace {

void* Allocate(std::size_t size, int alignment) {
  return BlockPool::Allocate(size, static_cast<std::size_t>(alignment));
}

void Free(void* block) { BlockPool::Free(block); }

}  // namespace

void PoolBulletMemory() {
  static std::once_flag once;
  // Must run before Bullet's first allocation, or a block from its default allocator would later
  // be handed to the pool's Free. Repeated calls do nothing.
  std::call_once(once, [] { btAlignedAllocSetCustomAligned(Allocate, Free); });
}

}  // namespace puff::detail
