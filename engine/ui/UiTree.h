#pragma once
// Walks the shown interface in drawing order: elements placed in the whole screen (labels over
// world objects) first, then canvases; parents before children, siblings in order. Elements
// that are hidden, or follow a target that is off screen, are skipped with what lies below.

#include <functional>

namespace puff {

class RectTransform;

class UiTree {
 public:
  static void Walk(const std::function<void(RectTransform&)>& visit);
};

}  // namespace puff
