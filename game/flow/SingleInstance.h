#pragma once
// The registration rule of the game's single instances: the first live one keeps the slot, and
// a later one destroys its own scene object. An instance whose object is gone counts as absent.

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

// True when `self` now holds `slot`.
template <class T>
bool ClaimInstance(puff::Ref<T>& slot, T& self) {
  if (T* other = slot.TryGet(); other && other != &self && !other->isDestroyed()) {
    puff::World::Get().Destroy(self.gameObject());
    return false;
  }
  slot = &self;
  return true;
}

}  // namespace game
