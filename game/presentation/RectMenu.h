#pragma once
// A menu on an interface rectangle: its open flag, its rest position and its moves. The
// rectangle and the rest position set in the scene are taken at the menu's first frame or its
// first move, whichever comes first, since the controller may close a menu before that menu's
// own first frame.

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
  // A duration of 0 lands at once; longer moves run on real time, so they go on during a pause.
  // A new move replaces the one in flight.
  void MoveTo(puff::Vec2 anchoredPosition, float duration);
  puff::Vec2 StartPos() {
    Record();
    return _startPos;
  }

  bool _isOpened = false;

 private:
  void Record();

  puff::Vec2 _startPos;
  puff::Ref<puff::RectTransform> _rect;
  puff::Tween _move;
};

}  // namespace game
