#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace puff {

PUFF_REGISTER_COMPONENT(SafeArea)

void SafeArea::Awake() {
  _rect = GetComponent<RectTransform>();
  Apply();
}

void SafeArea::LateUpdate() {
  Apply();
}

void SafeArea::Apply() {
  if (!_rect) return;
  const Canvas* canvas = _rect->canvas();
  float scale = canvas ? canvas->scaleFactor() : 1;
  if (scale <= 0) return;
  // The insets are in pixels; the margin is in interface units and counts only where the
  // notch leaves less.
  float top = std::max(static_cast<float>(Screen::safeTop()) / scale, _margin);
  float bottom = std::max(static_cast<float>(Screen::safeBottom()) / scale, _margin);
  _rect->SetAnchorMin({0, 0});
  _rect->SetAnchorMax({1, 1});
  _rect->SetPivot({0.5f, 0.5f});
  _rect->SetSizeDelta({-2 * _margin, -(top + bottom)});
  _rect->SetAnchoredPosition({0, (bottom - top) * 0.5f});
}

}  // namespace puff
