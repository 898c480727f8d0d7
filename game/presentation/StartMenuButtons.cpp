/*
 * Turns button presses, bound by the names registered in Describe, into a write of the stored
 * level or a scene load. The component keeps no level of its own: a step starts from what
 * PlayerPrefsWrapper returns at that moment.
 */
#include "game/presentation/StartMenuButtons.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "game/util/Saturating.h"

namespace game {

void StartMenuButtons::Describe(puff::TypeBuilder<StartMenuButtons>& t) {
  t.Field("_levelText", &StartMenuButtons::_levelText)
      .Method("LoadLevel", &StartMenuButtons::LoadLevel)
      .Method("ResetProgress", &StartMenuButtons::ResetProgress)
      .Method("IncreaseLevel", &StartMenuButtons::IncreaseLevel)
      .Method("DecreaseLevel", &StartMenuButtons::DecreaseLevel);
}

void StartMenuButtons::Start() {
  ShowLevel();
}

void StartMenuButtons::LoadLevel() {
  puff::World::Get().LoadSceneAsync("Main", puff::LoadSceneMode::Single);
}

void StartMenuButtons::ResetProgress() {
  PlayerPrefsWrapper::SetLevel(1);
  ShowLevel();
}

void StartMenuButtons::IncreaseLevel() {
  // Saturating::Add stands in for a plain +, because overflowing an int is undefined behaviour.
  PlayerPrefsWrapper::SetLevel(Saturating::Add(PlayerPrefsWrapper::Level(), 1));
  ShowLevel();
}

void StartMenuButtons::DecreaseLevel() {
  // No bound is applied here: from level 1 this passes 0, and the label shows what the store then
  // returns.
  PlayerPrefsWrapper::SetLevel(PlayerPrefsWrapper::Level() - 1);
  ShowLevel();
}

void StartMenuButtons::ShowLevel() {
  if (puff::Text* label = _levelText.TryGet())
    label->SetText(std::to_string(PlayerPrefsWrapper::Level()));
}

PUFF_REGISTER_COMPONENT(StartMenuButtons)

}  // namespace game
