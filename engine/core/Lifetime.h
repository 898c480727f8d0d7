#pragma once
// The shared lifetime block behind every weak handle. A destroyable engine object owns one;
// handles keep the block alive and read `alive` before they touch the object.

#include <memory>

#include "engine/core/BlockPool.h"

namespace puff {

struct Lifetime {
  bool alive = true;
  bool dying = false;  // Destroy was called; gone at the end of the frame
};

using LifetimePtr = std::shared_ptr<Lifetime>;

inline LifetimePtr MakeLifetime() { return std::allocate_shared<Lifetime>(PoolAllocator<Lifetime>()); }

}  // namespace puff
