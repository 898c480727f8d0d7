#pragma once
// The in-game HUD, when the main scene with its interface is loaded.

#include "game/presentation/InGameUI.h"
#include "game/presentation/UIcontroller.h"

namespace game {

inline InGameUI* Hud() {
  UIcontroller* ui = UIcontroller::Instance();
  return ui ? ui->InGameUI() : nullptr;
}

}  // namespace game
