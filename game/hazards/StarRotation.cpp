/*
 * Scales a full turn by the frame time, so the frame rate does not change the speed.
 */
#include "game/hazards/StarRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void StarRotation::Update() { transform().Rotate({0, 360 * puff::Time::deltaTime(), 0}); }

PUFF_REGISTER_COMPONENT(StarRotation)

}  // namespace game
