/*
 * Ties the menu's slide to the game's pause: opening pauses the monitor and closing releases it.
 * Resume is just a close, while MainMenu leaves without closing, so it does not unpause.
 */
#include "game/presentation/PauseMenu.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/flow/GameMonitor.h"
#include "game/flow/Level.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "game/presentation/InGameButtons.h"

namespace game {

void PauseMenu::Describe(puff::TypeBuilder<PauseMenu>& t) {
  t.Field("_levelText", &PauseMenu::_levelText)
      .Method("Open", &PauseMenu::Open)
      .Method("Close", &PauseMenu::Close)
      .Method("Resume", &PauseMenu::Resume)
      .Method("MainMenu", &PauseMenu::MainMenu);
}

void PauseMenu::Open() {
  // The level is read at each opening, so the label is current before the menu slides in.
  UpdateFields();
  if (GameMonitor* monitor = GameMonitor::Instance()) monitor->Pause();
  OpenOverHud(kSlideSeconds);
}

void PauseMenu::Close() {
  // Released before the slide starts, so play resumes while the menu is still leaving. This runs
  // even if the menu was not open.
  if (GameMonitor* monitor = GameMonitor::Instance()) monitor->UnPause();
  CloseOverHud(kSlideSeconds);
}

void PauseMenu::Resume() {
  Close();
}

void PauseMenu::MainMenu() {
  Level::SetCurrentLevel(nullptr);
  InGameButtons::LoadMainMenuScene();
}

void PauseMenu::UpdateFields() {
  if (puff::Text* level = _levelText.TryGet())
    level->SetText(std::to_string(PlayerPrefsWrapper::Level()));
}

PUFF_REGISTER_COMPONENT(PauseMenu)

}  // namespace game
