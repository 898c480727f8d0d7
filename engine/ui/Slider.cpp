#include "engine/ui/Slider.h"

#include <algorithm>

namespace puff {

PUFF_REGISTER_COMPONENT(Slider)

void Slider::SetValue(float v) {
  // The bounds are sorted first because std::clamp needs low <= high, and a range may be given
  // reversed.
  _value = std::clamp(v, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
}

void Slider::SetRange(float min, float max) {
  _minValue = min;
  _maxValue = max;
  SetValue(_value);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (_maxValue == _minValue) return 0;
  return Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

}  // namespace puff
