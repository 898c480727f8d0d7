/*
 * Fills the win menu's labels from the stored progress and opens it through the inherited
 * OpenOverHud; Close goes through CloseOverHud. NextLevel leaves the menu by a reload and a scene
 * load.
 */
#include "game/presentation/WinMenu.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/flow/GameMonitor.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "game/flow/RSceneManager.h"

namespace game {

void WinMenu::Describe(puff::TypeBuilder<WinMenu>& t) {
  t.Field("_levelText", &WinMenu::_levelText)
      .Field("_diamondText", &WinMenu::_diamondText)
      .Method("Open", &WinMenu::Open)
      .Method("Close", &WinMenu::Close)
      .Method("NextLevel", &WinMenu::NextLevel);
}

void WinMenu::Open() {
  gameObject().SetActive(true);
  // Refilled on each opening, since the level and the diamonds change between wins.
  UpdateFields();
  OpenOverHud(0);
}

void WinMenu::Close() {
  CloseOverHud(0);
}

void WinMenu::NextLevel() {
  if (GameMonitor* monitor = GameMonitor::Instance()) monitor->Reload();
  // The coroutine is started on the scene manager rather than on this menu, which the reload
  // closes.
  if (RSceneManager* scenes = RSceneManager::Instance())
    scenes->StartCoroutine(scenes->LoadAppropriateScene());
}

// The monitor raises the level before it opens this menu: the level won is one less.
void WinMenu::UpdateFields() {
  // With the stored level already raised to 5, the label reads 4.
  if (puff::Text* level = _levelText.TryGet())
    level->SetText(std::to_string(PlayerPrefsWrapper::Level() - 1));
  if (puff::Text* diamonds = _diamondText.TryGet())
    diamonds->SetText(std::to_string(PlayerPrefsWrapper::Diamonds()));
}

PUFF_REGISTER_COMPONENT(WinMenu)

}  // namespace game
