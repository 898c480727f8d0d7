#include "game/presentation/WinMenu.h"

#include "game/flow/GameMonitor.h"
#include "game/flow/RSceneManager.h"
#include "game/presentation/UIcontroller.h"

namespace game {

void WinMenu::Describe(puff::TypeBuilder<WinMenu>& t) {
  t.Method("Open", &WinMenu::Open)
      .Method("Close", &WinMenu::Close)
      .Method("NextLevel", &WinMenu::NextLevel);
}

void WinMenu::Open() {
  gameObject().SetActive(true);
  _isOpened = true;
  UIcontroller* ui = UIcontroller::Instance();
  if (ui) {
    ui->ShowBackGround();
    ui->HideIngameUI();
  }
}

void WinMenu::Close() {
  _isOpened = false;
  if (UIcontroller* ui = UIcontroller::Instance()) {
    ui->ShowIngameUI();
    ui->HideBackGround();
  }
}

void WinMenu::NextLevel() {
  if (GameMonitor* monitor = GameMonitor::Instance()) monitor->Reload();
  if (RSceneManager* scenes = RSceneManager::Instance())
    scenes->StartCoroutine(scenes->LoadAppropriateScene());
}

PUFF_REGISTER_COMPONENT(WinMenu)

}  // namespace game
