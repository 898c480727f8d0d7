/*
 * Sphere settings for the physics world; a new radius is stored before ShapeChanged() announces
 * it.
 */
#include "engine/physics/SphereCollider.h"

namespace puff {

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  return {.kind = ColliderShape::Kind::Sphere, .radius = _radius};
}

PUFF_REGISTER_COMPONENT(SphereCollider)

}  // namespace puff
