#pragma once
// Base of the interface elements that draw something: a colour and whether the element takes
// the pointer (blocks presses behind it and counts for UiInput::IsPointerOverUi). One that takes
// it is among the PointerTargets while shown.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Color.h"

namespace puff {

class Graphic : public Component {
 public:
  Color color() const { return _color; }
  void SetColor(Color c) { _color = c; }
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Graphic(Color color, bool raycastTarget) : _color(color), _raycastTarget(raycastTarget) {}

  template <class T>
  static void DescribeGraphic(TypeBuilder<T>& t) {
    t.Field("color", static_cast<Color T::*>(&Graphic::_color))
        .Field("raycastTarget", static_cast<bool T::*>(&Graphic::_raycastTarget));
  }

 private:
  Color _color;
  bool _raycastTarget;
  bool _shown = false;  // between OnEnable and OnDisable
};

}  // namespace puff
