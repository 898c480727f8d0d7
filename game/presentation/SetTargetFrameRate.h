#pragma once
// Asks for 60 frames per second.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class SetTargetFrameRate : public puff::Component {
 public:
  void Awake() override;
};

}  // namespace game
