#pragma once
// The menu over the HUD after a won level: the level just won, the diamonds, the way on.

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/presentation/RectMenu.h"

namespace puff {
class Text;
}

namespace game {

class WinMenu : public RectMenu {
 public:
  void Open() override;
  void Close() override;
  // Resets the monitor and the interface, then loads the next level.
  void NextLevel();

  static void Describe(puff::TypeBuilder<WinMenu>& t);

 private:
  void UpdateFields();

  puff::Ref<puff::Text> _levelText;
  puff::Ref<puff::Text> _diamondText;
};

}  // namespace game
