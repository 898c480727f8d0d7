#pragma once
// Marks the object that would set up a tracking service; the game's own client needs none.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class AmplitudeInit : public puff::Component {};

}  // namespace game
