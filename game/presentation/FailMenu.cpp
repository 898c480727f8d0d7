#include "game/presentation/FailMenu.h"

#include "engine/ui/Popup.h"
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
  MoveTo({0, 0}, 0);
  if (auto* popup = GetComponent<puff::Popup>()) popup->Open();
}

// The popup closes too: left open, its dimming would stay over the HUD.
void FailMenu::Close() {
  if (UIcontroller* ui = UIcontroller::Instance()) {
    ui->HideBackGround();
    ui->ShowIngameUI();
  }
  _isOpened = false;
  MoveTo(StartPos(), 0);
  if (auto* popup = GetComponent<puff::Popup>()) popup->Close();
}

void FailMenu::Restart() {
  if (RSceneManager* scenes = RSceneManager::Instance()) scenes->ReloadGame();
}

PUFF_REGISTER_COMPONENT(FailMenu)

}  // namespace game
