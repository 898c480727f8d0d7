#include "game/presentation/FailMenu.h"

#include "game/flow/RSceneManager.h"
#include "game/presentation/UIcontroller.h"

namespace game {

void FailMenu::Describe(puff::TypeBuilder<FailMenu>& t) {
  t.Method("Open", &FailMenu::Open)
      .Method("Close", &FailMenu::Close)
      .Method("Restart", &FailMenu::Restart);
}

void FailMenu::Open() {
  gameObject().SetActive(true);
  if (UIcontroller* ui = UIcontroller::Instance()) {
    ui->ShowBackGround();
    ui->HideIngameUI();
  }
  _isOpened = true;
}

void FailMenu::Close() {
  if (UIcontroller* ui = UIcontroller::Instance()) {
    ui->HideBackGround();
    ui->ShowIngameUI();
  }
  _isOpened = false;
}

void FailMenu::Restart() {
  if (RSceneManager* scenes = RSceneManager::Instance()) scenes->ReloadGame();
}

PUFF_REGISTER_COMPONENT(FailMenu)

}  // namespace game
