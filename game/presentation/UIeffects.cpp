#include "game/presentation/UIeffects.h"

namespace game {

void UIeffects::FireConfeti() {}

PUFF_REGISTER_COMPONENT(UIeffects)

}  // namespace game
