#pragma once
// A throw-away body that can be flung and removes itself after a while.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Vec.h"

namespace game {

class Ragdoll : public puff::Component {
 public:
  void RagdollFly(puff::Vec3 dir);

  void Start() override;
};

}  // namespace game
