#pragma once
// Has no effect: the engine's sound is not placed in space, so the scenes hold no listeners to
// collect or correct.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class AudioListenerFix : public puff::Component {};

}  // namespace game
