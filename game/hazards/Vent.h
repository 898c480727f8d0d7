#pragma once
// A fan that spins about its own vertical axis.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class Vent : public puff::Component {
 public:
  void Update() override;

  static void Describe(puff::TypeBuilder<Vent>& t) { t.Field("_rotSpeed", &Vent::_rotSpeed); }

 private:
  float _rotSpeed = 2;  // turns per second
};

}  // namespace game
