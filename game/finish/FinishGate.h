#pragma once
// Marks a finish gate and sets its hit points.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class Gate;

class FinishGate : public puff::Component {
 public:
  void SetFinishGateHp(float amount);

  void Awake() override;

 private:
  puff::Ref<Gate> _gate;
};

}  // namespace game
