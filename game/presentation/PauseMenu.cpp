#include "game/presentation/PauseMenu.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/flow/GameMonitor.h"
#include "game/flow/Level.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "game/presentation/InGameButtons.h"
#include "game/presentation/UIcontroller.h"

namespace game {

void PauseMenu::Describe(puff::TypeBuilder<PauseMenu>& t) {
  t.Field("_levelText", &PauseMenu::_levelText)
      .Method("Open", &PauseMenu::Open)
      .Method("Close", &PauseMenu::Close)
      .Method("Resume", &PauseMenu::Resume)
      .Method("MainMenu", &PauseMenu::MainMenu);
}

void PauseMenu::Open() {
  _isOpened = true;
  UpdateFields();
  if (GameMonitor* monitor = GameMonitor::Instance()) monitor->Pause();
  if (UIcontroller* ui = UIcontroller::Instance()) {
    ui->HideIngameUI();
    ui->ShowBackGround();
  }
  MoveTo({0, 0}, kSlideSeconds);
}

void PauseMenu::Close() {
  _isOpened = false;
  if (GameMonitor* monitor = GameMonitor::Instance()) monitor->UnPause();
  if (UIcontroller* ui = UIcontroller::Instance()) {
    ui->ShowIngameUI();
    ui->HideBackGround();
  }
  MoveTo(StartPos(), kSlideSeconds);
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
