#pragma once
// The menu that pauses the game; it slides in and out on real time while game time stands.

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/presentation/RectMenu.h"

namespace puff {
class Text;
}

namespace game {

class PauseMenu : public RectMenu {
 public:
  void Open() override;
  void Close() override;
  void Resume();
  // Back to the start menu; the time scale stays at 0 until the main scene starts again.
  void MainMenu();

  static void Describe(puff::TypeBuilder<PauseMenu>& t);

 private:
  static constexpr float kSlideSeconds = 0.25f;
  void UpdateFields();

  puff::Ref<puff::Text> _levelText;
};

}  // namespace game
