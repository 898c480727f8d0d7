#pragma once
// Spins its object once a second about its own vertical axis.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class StarRotation : public puff::Component {
 public:
  void Update() override;
};

}  // namespace game
