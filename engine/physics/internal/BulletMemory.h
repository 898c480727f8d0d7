#pragma once
// Bullet's memory, bodies, shapes, pair and contact arrays, taken from the block pool. Bullet's
// allocator is one for the whole process, so this is done once, before Bullet makes anything.

namespace puff::detail {

void PoolBulletMemory();

}  // namespace puff::detail
