#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"

namespace puff {

PUFF_REGISTER_COMPONENT(Canvas)

float Canvas::scaleFactor() const {
  if (!_scaleWithScreenSize || _referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1;
  if (_screenMatchMode == ScreenMatchMode::Expand)
    return std::min(Screen::width() / _referenceResolution.x,
                    Screen::height() / _referenceResolution.y);
  // Blending in log space keeps a screen twice as wide and half as high at the same scale.
  float logWidth = std::log2(Screen::width() / _referenceResolution.x);
  float logHeight = std::log2(Screen::height() / _referenceResolution.y);
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(_matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
  float s = scaleFactor();
  return {Screen::width() / s, Screen::height() / s};
}

}  // namespace puff
