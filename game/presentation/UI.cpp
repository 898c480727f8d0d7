/*
 * Registers the component and claims the shared instance as it awakes.
 */
#include "game/presentation/UI.h"

#include "game/flow/SingleInstance.h"

namespace game {

void UI::Awake() {
  ClaimInstance(_instance, *this);
}

PUFF_REGISTER_COMPONENT(UI)

}  // namespace game
