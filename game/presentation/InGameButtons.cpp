/*
 * Loads the active scene again or the start menu, and steps the stored level. A step writes the
 * new level before it asks for the reload, and clears the current Level in between.
 */
#include "game/presentation/InGameButtons.h"

#include "engine/core/World.h"
#include "game/flow/Level.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "game/util/REnum.h"
#include "game/util/Saturating.h"
#include "game/util/Utils.h"

namespace game {

void InGameButtons::Restart() {
  puff::World& world = puff::World::Get();
  // Without an active scene there is no name to load, so the call does nothing.
  if (puff::Scene* active = world.GetActiveScene())
    world.LoadSceneAsync(active->name(), puff::LoadSceneMode::Single);
}

void InGameButtons::LoadMainMenuScene() {
  // The scene is loaded by the name of its enum value, so the two must agree.
  puff::World::Get().LoadSceneAsync(REnum::Name(Utils::Scenes::StartMenuScene),
                                    puff::LoadSceneMode::Single);
}

void InGameButtons::NextLevel() {
  PlayerPrefsWrapper::SetLevel(Saturating::Add(PlayerPrefsWrapper::Level(), 1));
  Level::SetCurrentLevel(nullptr);
  Restart();
}

void InGameButtons::PreviousLevel() {
  PlayerPrefsWrapper::SetLevel(PlayerPrefsWrapper::Level() - 1);
  Level::SetCurrentLevel(nullptr);
  Restart();
}

PUFF_REGISTER_COMPONENT(InGameButtons)

}  // namespace game
