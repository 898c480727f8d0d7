#pragma once
// Easing curves for tweens. Unless a tween says otherwise it eases out quadratically.

namespace puff {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  OutBounce,
  OutElastic,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t in [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace puff
