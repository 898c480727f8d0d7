#pragma once

#include "engine/physics/Collider.h"

namespace puff {

// Scaled by the largest of the object's scale components.
class SphereCollider : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius);
  ColliderShape shape() const override;

  static void Describe(TypeBuilder<SphereCollider>& t) {
    DescribeCollider(t);
    t.Field("radius", &SphereCollider::_radius);
  }

 private:
  float _radius = 0.5f;
};

}  // namespace puff
