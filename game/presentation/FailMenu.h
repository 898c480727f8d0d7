#pragma once
// The menu over the HUD after a lost level: the way to try again.

#include "engine/core/Reflection.h"
#include "game/presentation/RectMenu.h"

namespace game {

class FailMenu : public RectMenu {
 public:
  void Open() override;
  void Close() override;
  // Replays the level; the scene manager resets the monitor while it waits.
  void Restart();

  static void Describe(puff::TypeBuilder<FailMenu>& t);
};

}  // namespace game
