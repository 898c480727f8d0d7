#pragma once
// The menu over the HUD after a lost level: the way to try again.

#include "engine/core/Reflection.h"
#include "game/presentation/IMenu.h"

namespace game {

class FailMenu : public IMenu {
 public:
  bool IsOpened() const override { return _isOpened; }
  void Open() override;
  void Close() override;
  // Replays the level; the scene manager resets the monitor while it waits.
  void Restart();

  static void Describe(puff::TypeBuilder<FailMenu>& t);

 private:
  bool _isOpened = false;
};

}  // namespace game
