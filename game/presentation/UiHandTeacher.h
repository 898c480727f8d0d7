#pragma once
// Makes the tutorial hand pulse, on game time, so the pulse stands still during a pause.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Vec.h"

namespace game {

class UiHandTeacher : public puff::Component {
 public:
  void Start() override;

 private:
  puff::Routine Scaling();

  puff::Vec3 _startSacle;
  float _time = 0.5f;  // half a pulse
};

}  // namespace game
