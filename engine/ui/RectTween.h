#pragma once
// Tweens of an element's anchored position. Each is linked to the element's object, so it
// dies silently with it; chain SetUpdate(true) for real time (menus that move while paused).

#include "engine/core/Tween.h"
#include "engine/core/math/Vec.h"

namespace puff {

class RectTransform;

class RectTween {
 public:
  // The anchored position as (x, y, z), for Tween's property factories.
  static Vec3Property AnchoredPosition(RectTransform& rect);

  static Tween AnchorPos(RectTransform& rect, Vec2 to, float duration);
  static Tween JumpAnchorPos(RectTransform& rect, Vec2 to, float power, int numJumps,
                             float duration);
  static Tween ShakeAnchorPos(RectTransform& rect, float duration, float strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
};

}  // namespace puff
