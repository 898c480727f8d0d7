/*
 * A box given by its full local edge lengths; the physics world halves them and drops their signs
 * when it builds the shape.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace puff {

class BoxCollider : public Collider {
 public:
  Vec3 size() const { return _size; }
  void SetSize(Vec3 size);
  ColliderShape shape() const override;

  static void Describe(TypeBuilder<BoxCollider>& t) {
    DescribeCollider(t);
    t.Field("size", &BoxCollider::_size);
  }

 private:
  Vec3 _size{1, 1, 1};
};

}  // namespace puff
