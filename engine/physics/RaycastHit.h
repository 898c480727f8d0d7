/*
 * Answer to a ray query: what was struck, where, and how far along.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Vec.h"

namespace puff {

class Collider;
class GameObject;

struct RaycastHit {
  Ref<Collider> collider;
  Ref<GameObject> gameObject;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

}  // namespace puff
