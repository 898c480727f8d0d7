/*
 * Computes a field of view from the screen's shape and sets it on the camera found beside it.
 */
#include "game/presentation/ResolutionFix.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace game {

void ResolutionFix::Awake() {
  _camera = GetComponent<puff::Camera>();
}

// Set once: a later change of the screen's size is not followed.
void ResolutionFix::Start() {
  if (puff::Camera* camera = _camera.TryGet())
    camera->SetFieldOfView(FieldOfViewFor(puff::Screen::width(), puff::Screen::height()));
}

float ResolutionFix::FieldOfViewFor(int width, int height) const {
  // At 1080 x 1920 the ratio is about 1.78, giving about 43 with the default values. The two
  // reference ratios must differ, as their difference is the divisor.
  float ratio = static_cast<float>(height) / static_cast<float>(width);
  return _defaultfocalL2 + (_defaultfocalL1 - _defaultfocalL2) * (ratio - _defaultRatio2) /
                               (_defaultRatio1 - _defaultRatio2);
}

PUFF_REGISTER_COMPONENT(ResolutionFix)

}  // namespace game
