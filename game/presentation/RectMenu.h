#pragma once
// A menu on an interface rectangle, brought over the HUD: its open flag, its rest position and
// its moves. The rectangle and the rest position set in the scene are taken at the menu's first
// frame or its first move, whichever comes first, since the controller may close a menu before
// that menu's own first frame.

#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/core/math/Vec.h"
#include "game/presentation/IMenu.h"

namespace puff {
class RectTransform;
}

namespace game {

class RectMenu : public IMenu {
 public:
  bool IsOpened() const override { return _isOpened; }

  void Start() override { Record(); }

 protected:
  // Opens the menu over the HUD: the backdrop shown, the HUD hidden, the menu moved to the middle
  // of the screen and the popup on its object, if any, opened. A duration of 0 lands at once;
  // longer moves run on real time, so they go on during a pause. A new move replaces the one in
  // flight.
  void OpenOverHud(float duration);
  // Closes it: the menu back at its rest position, its popup closed (left open, the popup's
  // dimming would stay over the HUD), the backdrop hidden and the HUD shown.
  void CloseOverHud(float duration);

 private:
  void Record();
  void MoveTo(puff::Vec2 anchoredPosition, float duration);

  bool _isOpened = false;

  puff::Vec2 _startPos;
  puff::Ref<puff::RectTransform> _rect;
  puff::Tween _move;
};

}  // namespace game
