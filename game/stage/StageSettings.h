#pragma once
// What a stage asks of the camera, the men and the touch count.

#include "engine/core/Reflection.h"
#include "engine/core/math/Vec.h"

namespace game {

struct StageSettings {
  puff::Vec3 cameraPosition;
  float maxManMass = 50;
  float maxManScaleFactor = 3.2f;
  float _manRunSpeed = 5.5f;
  int maxTouchAllowed = 0;

  static void Describe(puff::TypeBuilder<StageSettings>& t) {
    t.Field("cameraPosition", &StageSettings::cameraPosition)
        .Field("maxManMass", &StageSettings::maxManMass)
        .Field("maxManScaleFactor", &StageSettings::maxManScaleFactor)
        .Field("_manRunSpeed", &StageSettings::_manRunSpeed)
        .Field("maxTouchAllowed", &StageSettings::maxTouchAllowed);
  }
};

}  // namespace game
