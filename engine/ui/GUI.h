#pragma once
// The immediate-mode debug GUI: call GUI::Label from a component's OnGUI. The labels of a frame
// are kept until the next frame begins, for the platform to draw and for tests to read.

#include <span>
#include <string>
#include <string_view>

#include "engine/core/math/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace puff {

struct GUIStyle {
  TextAnchor alignment = TextAnchor::UpperLeft;
  int fontSize = 0;  // pixels; 0 takes the platform font's own size
  Color textColor{1, 1, 1, 1};
  bool bold = false;
};

struct GuiLabel {
  Rect position;  // pixels from the top-left corner
  std::string text;
  GUIStyle style;
};

class GUI {
 public:
  static void Label(const Rect& position, std::string_view text, const GUIStyle& style = {});
  // This frame's labels, in call order.
  static std::span<const GuiLabel> labels();
};

}  // namespace puff
