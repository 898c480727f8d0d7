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

  static void Describe(puff::TypeBuilder<FinishGate>&) {}

 private:
  puff::Ref<Gate> _gate;
};

}  // namespace game
