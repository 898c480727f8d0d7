#include "game/presentation/PauseMenu.h"

#include "game/flow/GameMonitor.h"
#include "game/flow/Level.h"
#include "game/presentation/InGameButtons.h"
#include "game/presentation/UIcontroller.h"

namespace game {

void PauseMenu::Describe(puff::TypeBuilder<PauseMenu>& t) {
  t.Method("Open", &PauseMenu::Open)
      .Method("Close", &PauseMenu::Close)
      .Method("Resume", &PauseMenu::Resume)
      .Method("MainMenu", &PauseMenu::MainMenu);
}

void PauseMenu::Open() {
  _isOpened = true;
  if (GameMonitor* monitor = GameMonitor::Instance()) monitor->Pause();
  if (UIcontroller* ui = UIcontroller::Instance()) {
    ui->HideIngameUI();
    ui->ShowBackGround();
  }
}

void PauseMenu::Close() {
  _isOpened = false;
  if (GameMonitor* monitor = GameMonitor::Instance()) monitor->UnPause();
  if (UIcontroller* ui = UIcontroller::Instance()) {
    ui->ShowIngameUI();
    ui->HideBackGround();
  }
}

void PauseMenu::Resume() { Close(); }

void PauseMenu::MainMenu() {
  Level::SetCurrentLevel(nullptr);
  InGameButtons::LoadMainMenuScene();
}

PUFF_REGISTER_COMPONENT(PauseMenu)

}  // namespace game
