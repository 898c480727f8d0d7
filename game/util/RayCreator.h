#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Vec.h"
#include "game/util/IRayCreator.h"

namespace game {

// Rays from this object's position in a set direction.
class RayCreator : public puff::Component, public IRayCreator {
 public:
  // A zero direction gives a ray with a zero direction.
  puff::Ray CreateRay() override;
  // Removes this component; its object stays.
  void Suicide() override;
  void SetDirection(puff::Vec3 dir) { _dir = dir; }

  static void Describe(puff::TypeBuilder<RayCreator>& t) {
    t.Field("_dir", &RayCreator::_dir).Method("Suicide", &RayCreator::Suicide);
  }

 private:
  puff::Vec3 _dir;
};

}  // namespace game
