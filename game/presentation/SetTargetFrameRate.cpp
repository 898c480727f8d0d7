/*
 * Sets the application's target frame rate once, when the component wakes.
 */
#include "game/presentation/SetTargetFrameRate.h"

#include "engine/core/Application.h"

namespace game {

void SetTargetFrameRate::Awake() {
  puff::Application::SetTargetFrameRate(60);
}

PUFF_REGISTER_COMPONENT(SetTargetFrameRate)

}  // namespace game
