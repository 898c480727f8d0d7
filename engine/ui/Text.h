#pragma once
// A text label in its element's rectangle. Lines break only at '\n'; text wider than the
// rectangle overflows it. The font size is in interface units (pixels on an unscaled canvas).

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace puff {

class Text : public Graphic {
 public:
  Text() : Graphic(Color{0.2f, 0.2f, 0.2f, 1}, false) {}

  const std::string& text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  float fontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor a) { _alignment = a; }
  bool bold() const { return _bold; }
  void SetBold(bool on) { _bold = on; }
  // A dark edge around the letters, so a label reads on any background; clear for none.
  Color outlineColor() const { return _outlineColor; }
  void SetOutlineColor(Color c) { _outlineColor = c; }

  static void Describe(TypeBuilder<Text>& t) {
    DescribeGraphic(t);
    t.Field("text", &Text::_text)
        .Field("fontSize", &Text::_fontSize)
        .Field("alignment", &Text::_alignment)
        .Field("bold", &Text::_bold)
        .Field("outlineColor", &Text::_outlineColor);
  }

 private:
  std::string _text;
  float _fontSize = 32;
  TextAnchor _alignment = TextAnchor::MiddleCenter;
  bool _bold = false;
  Color _outlineColor{0, 0, 0, 0};
};

}  // namespace puff
