#pragma once
// The menu over the HUD after a won level: the level just won, the diamonds, the way on.

#include "engine/core/Reflection.h"
#include "game/presentation/IMenu.h"

namespace game {

class WinMenu : public IMenu {
 public:
  bool IsOpened() const override { return _isOpened; }
  void Open() override;
  void Close() override;
  // Resets the monitor and the interface, then loads the next level.
  void NextLevel();

  static void Describe(puff::TypeBuilder<WinMenu>& t);

 private:
  bool _isOpened = false;
};

}  // namespace game
