/*
 * Registers a component without fields or behaviour of its own.
 */
#include "game/flow/AmplitudeInit.h"

namespace game {
PUFF_REGISTER_COMPONENT(AmplitudeInit)
}  // namespace game
