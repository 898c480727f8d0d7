/*
 * Only registers the component, which has no behaviour of its own.
 */
#include "game/presentation/AudioListenerFix.h"

namespace game {
PUFF_REGISTER_COMPONENT(AudioListenerFix)
}  // namespace game
