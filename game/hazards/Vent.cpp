/*
 * With the default _rotSpeed of 2 this turns 720 degrees a second.
 */
#include "game/hazards/Vent.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Vent::Update() { transform().Rotate({0, _rotSpeed * 360 * puff::Time::deltaTime(), 0}); }

PUFF_REGISTER_COMPONENT(Vent)

}  // namespace game
