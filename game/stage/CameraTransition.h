#pragma once
// Glides the camera to a stage's viewpoint; spawning resumes when it arrives.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Vec.h"

namespace game {

class Stage;

class CameraTransition : public puff::Component {
 public:
  void GoToNextStage(puff::Vec3 pos, Stage& newStage);
};

}  // namespace game
