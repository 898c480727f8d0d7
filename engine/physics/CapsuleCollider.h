#pragma once

#include "engine/physics/Collider.h"

namespace puff {

// Height runs end to end along `direction`; the radius is scaled by the larger of the other two
// scale components.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius);
  float height() const { return _height; }
  void SetHeight(float height);
  Axis direction() const { return _direction; }
  void SetDirection(Axis axis);
  ColliderShape shape() const override;

  static void Describe(TypeBuilder<CapsuleCollider>& t) {
    DescribeCollider(t);
    t.Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction);
  }

 private:
  float _radius = 0.5f;
  float _height = 2;
  Axis _direction = Axis::Y;
};

}  // namespace puff
