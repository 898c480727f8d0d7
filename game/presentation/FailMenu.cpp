/*
 * Shows the fail menu without a slide, since it passes a move time of 0 both ways, and hands a
 * restart to the scene manager when one exists.
 */
#include "game/presentation/FailMenu.h"

#include "game/flow/RSceneManager.h"

namespace game {

void FailMenu::Describe(puff::TypeBuilder<FailMenu>& t) {
  t.Method("Open", &FailMenu::Open)
      .Method("Close", &FailMenu::Close)
      .Method("Restart", &FailMenu::Restart);
}

void FailMenu::Open() {
  gameObject().SetActive(true);
  OpenOverHud(0);
}

void FailMenu::Close() {
  CloseOverHud(0);
}

void FailMenu::Restart() {
  if (RSceneManager* scenes = RSceneManager::Instance()) scenes->ReloadGame();
}

PUFF_REGISTER_COMPONENT(FailMenu)

}  // namespace game
