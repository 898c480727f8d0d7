/*
 * A new box size bumps the collider's version, which is how the next physics sync notices it and
 * rebuilds the shape.
 */
#include "engine/physics/BoxCollider.h"

namespace puff {

void BoxCollider::SetSize(Vec3 size) {
  _size = size;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  return {.kind = ColliderShape::Kind::Box, .size = _size};
}

PUFF_REGISTER_COMPONENT(BoxCollider)

}  // namespace puff
