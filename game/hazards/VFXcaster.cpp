#include "game/hazards/VFXcaster.h"

namespace game {

PUFF_REGISTER_COMPONENT(VFXcaster)

}  // namespace game
