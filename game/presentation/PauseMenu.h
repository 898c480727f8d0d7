#pragma once
// The menu that pauses the game; it slides in and out on real time while game time stands.

#include "engine/core/Reflection.h"
#include "game/presentation/IMenu.h"

namespace game {

class PauseMenu : public IMenu {
 public:
  bool IsOpened() const override { return _isOpened; }
  void Open() override;
  void Close() override;
  void Resume();
  // Back to the start menu; the time scale stays at 0 until the main scene starts again.
  void MainMenu();

  static void Describe(puff::TypeBuilder<PauseMenu>& t);

 private:
  bool _isOpened = false;
};

}  // namespace game
