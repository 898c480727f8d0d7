/*
 * Each setter bumps the version, so the next physics sync compares shapes and rebuilds on a
 * difference.
 */
#include "engine/physics/CapsuleCollider.h"

namespace puff {

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  // Height 2 with radius 0.5 leaves a straight part of 1; a height below twice the radius leaves
  // none, just a sphere.
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  _direction = axis;
  ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  return {.kind = ColliderShape::Kind::Capsule,
          .radius = _radius,
          .height = _height,
          .direction = _direction};
}

PUFF_REGISTER_COMPONENT(CapsuleCollider)

}  // namespace puff
