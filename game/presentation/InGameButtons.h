#pragma once
// Buttons that reload the active scene, go back to the start menu or step the stored level.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class InGameButtons : public puff::Component {
 public:
  // Loads the active scene again, replacing every loaded scene.
  static void Restart();
  static void LoadMainMenuScene();
  void NextLevel();
  void PreviousLevel();

  static void Describe(puff::TypeBuilder<InGameButtons>& t) {
    t.Method("Restart", &InGameButtons::RestartButton)
        .Method("LoadMainMenuScene", &InGameButtons::LoadMainMenuSceneButton)
        .Method("NextLevel", &InGameButtons::NextLevel)
        .Method("PreviousLevel", &InGameButtons::PreviousLevel);
  }

 private:
  // Buttons bind to members; these forward to the static operations.
  void RestartButton() { Restart(); }
  void LoadMainMenuSceneButton() { LoadMainMenuScene(); }
};

}  // namespace game
