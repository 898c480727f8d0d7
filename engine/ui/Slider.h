#pragma once
// A value in a range, drawn as a progress bar filling from the left.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Color.h"

namespace puff {

class Slider : public Component {
 public:
  float value() const { return _value; }
  // Kept within [minValue, maxValue].
  void SetValue(float v);
  float minValue() const { return _minValue; }
  float maxValue() const { return _maxValue; }
  void SetRange(float min, float max);
  // The value's place in the range, 0 to 1.
  float normalizedValue() const;
  Color backgroundColor() const { return _backgroundColor; }
  Color fillColor() const { return _fillColor; }

  void Awake() override { SetValue(_value); }

  static void Describe(TypeBuilder<Slider>& t) {
    t.Field("value", &Slider::_value)
        .Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("backgroundColor", &Slider::_backgroundColor)
        .Field("fillColor", &Slider::_fillColor);
  }

 private:
  float _value = 0;
  float _minValue = 0;
  float _maxValue = 1;
  Color _backgroundColor{0, 0, 0, 0.35f};
  Color _fillColor{1, 1, 1, 1};
};

}  // namespace puff
