#pragma once
// Keeps an element filling its canvas less the screen's safe insets (a notch, a home bar) and
// a margin of its own, so what is laid out inside it is never cut or covered.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace puff {

class RectTransform;

class SafeArea : public Component {
 public:
  void Awake() override;
  void LateUpdate() override;
  // Lays the element out for the screen as it is now.
  void Apply();

  static void Describe(TypeBuilder<SafeArea>& t) { t.Field("margin", &SafeArea::_margin); }

 private:
  float _margin = 0;  // interface units kept free on every edge
  RectTransform* _rect = nullptr;
};

}  // namespace puff
