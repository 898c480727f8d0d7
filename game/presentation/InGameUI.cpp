#include "game/presentation/InGameUI.h"

#include "game/flow/GameMonitor.h"
#include "game/flow/RSceneManager.h"
#include "game/presentation/PauseMenu.h"
#include "game/presentation/UIcontroller.h"

namespace game {

void InGameUI::Describe(puff::TypeBuilder<InGameUI>& t) {
  t.Method("Pause", &InGameUI::Pause)
      .Method("Restart", &InGameUI::Restart)
      .Method("CallPerfect", &InGameUI::CallPerfect);
}

void InGameUI::Start() { UpdaDiamonds(); }

void InGameUI::UpdateTouchesUI(int) {}

void InGameUI::UpdaDiamonds() {}

void InGameUI::SpawnFlyingCoin(puff::Vec3) {}

void InGameUI::Reload() {}

void InGameUI::Pause() {
  if (UIcontroller* ui = UIcontroller::Instance()) ui->ShowMenu<PauseMenu>();
}

void InGameUI::Restart() {
  if (GameMonitor* monitor = GameMonitor::Instance()) monitor->Reload();
  if (RSceneManager* scenes = RSceneManager::Instance()) scenes->ReloadGame();
}

void InGameUI::CallPerfect() {}

void InGameUI::SetProgressBarValue(float) {}

PUFF_REGISTER_COMPONENT(InGameUI)

}  // namespace game
