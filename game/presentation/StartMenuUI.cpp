/*
 * Writes the stored level into a text label, at Start and whenever UpdateLevelText is called,
 * directly or by its registered name.
 */
#include "game/presentation/StartMenuUI.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/flow/PlayerPrefsWrapper.h"

namespace game {

void StartMenuUI::Describe(puff::TypeBuilder<StartMenuUI>& t) {
  t.Field("_levelText", &StartMenuUI::_levelText)
      .Method("UpdateLevelText", &StartMenuUI::UpdateLevelText);
}

void StartMenuUI::UpdateLevelText() {
  // Without a label the update is skipped.
  if (puff::Text* label = _levelText.TryGet())
    label->SetText(std::to_string(PlayerPrefsWrapper::Level()));
}

PUFF_REGISTER_COMPONENT(StartMenuUI)

}  // namespace game
