/*
 * Appends the interface and the debug labels to an ImGui draw list chosen by the caller.
 * DrawInterface walks the UiTree and passes each element to DrawElement, which converts its
 * rectangle to top-left pixels and draws the components it knows. DrawGuiLabels sends the labels
 * recorded by GUI through the same DrawText. Later additions to a list cover earlier ones, so the
 * order of the walk and of the components decides what lies on top.
 */
#include "engine/ui/InterfaceDraw.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace puff::ui {

namespace {

ImU32 ToImColor(Color c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Interface rectangles are measured from the bottom-left; ImGui's from the top-left.
Rect FlipToTopLeft(const Rect& r) {
  // The result is the distance to the upper edge: on a screen 1000 high, y 100 with height 50
  // becomes 850.
  return {r.x, static_cast<float>(Screen::height()) - r.y - r.height, r.width, r.height};
}

void Fill(ImDrawList& list, const Rect& topLeft, Color color, float rounding = 0) {
  if (color.a <= 0 || topLeft.width <= 0 || topLeft.height <= 0) return;
  // Corners larger than half the shorter side would overlap, so a 200 x 40 rectangle asked for a
  // rounding of 30 gets 20.
  rounding = std::min(rounding, std::min(topLeft.width, topLeft.height) * 0.5f);
  list.AddRectFilled(ImVec2(topLeft.x, topLeft.y),
                     ImVec2(topLeft.x + topLeft.width, topLeft.y + topLeft.height),
                     ToImColor(color), rounding);
}

void DrawImage(ImDrawList& list, const DrawResources& res, const Rect& topLeft,
               const RawImage& image, float scale) {
  // Without a texture, a textureId function or an id from it, the image becomes a flat rectangle
  // in its own colour. The corner radius applies to that form.
  void* id = image.texture() && res.textureId ? res.textureId(*image.texture()) : nullptr;
  if (!id) return Fill(list, topLeft, image.color(), image.cornerRadius() * scale);
  list.AddImage(id, ImVec2(topLeft.x, topLeft.y),
                ImVec2(topLeft.x + topLeft.width, topLeft.y + topLeft.height), ImVec2(0, 0),
                ImVec2(1, 1), ToImColor(image.color()));
}

// The size is in pixels, and zero or less takes the font's own size. The default outline has no
// alpha, which DrawOutlined treats as no outline.
struct TextStyle {
  float size;
  Color color;
  TextAnchor alignment;
  bool bold;
  Color outline{0, 0, 0, 0};
};

// Eight copies around the letters, a twentieth of the size away, under the text itself.
void DrawOutlined(ImDrawList& list, ImFont* font, float size, ImVec2 at, const TextStyle& style,
                  bool fakeBold, const char* begin, const char* end) {
  auto draw = [&](ImVec2 p, ImU32 color) {
    list.AddText(font, size, p, color, begin, end);
    // A second copy slightly to the right thickens the strokes when there is no bold font; at size
    // 48 the shift is 2.5 pixels.
    if (fakeBold) list.AddText(font, size, ImVec2(p.x + size / 24 + 0.5f, p.y), color, begin, end);
  };
  if (style.outline.a > 0) {
    Color outline = style.outline;
    // The edge fades along with the text; otherwise a dark outline would stay behind as the
    // letters vanish.
    outline.a *= style.color.a;
    ImU32 edge = ToImColor(outline);
    // Size 40 puts the copies 2 pixels away; sizes under 20 still get a whole pixel.
    float d = std::max(1.0f, size / 20);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (dx || dy) draw(ImVec2(at.x + dx * d, at.y + dy * d), edge);
  }
  draw(at, ToImColor(style.color));
}

// Each line is placed on its own, so centred and right-aligned text stays aligned per line.
void DrawText(ImDrawList& list, const DrawResources& res, const Rect& topLeft,
              std::string_view text, const TextStyle& style) {
  if (text.empty() || style.color.a <= 0) return;
  ImFont* font = style.bold && res.bold ? res.bold : res.regular;
  if (!font) font = ImGui::GetFont();
  // A bold style without a bold font is drawn in the regular one and thickened by DrawOutlined.
  bool fakeBold = style.bold && !res.bold;
  float size = style.size > 0 ? style.size : font->FontSize;
  const char* begin = text.data();
  const char* end = begin + text.size();
  float height = font->CalcTextSizeA(size, FLT_MAX, 0, begin, end).y;
  float y = topLeft.y;
  // The whole block is placed vertically before it is split: three lines of size 20 measure 60, so
  // in a rectangle 100 high the middle alignment starts 20 below the top.
  if (VerticalPart(style.alignment) == 1) y += (topLeft.height - height) * 0.5f;
  if (VerticalPart(style.alignment) == 2) y += topLeft.height - height;
  for (const char* line = begin; line <= end;) {
    const char* lineEnd = line;
    while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
    float width = font->CalcTextSizeA(size, FLT_MAX, 0, line, lineEnd).x;
    float x = topLeft.x;
    if (HorizontalPart(style.alignment) == 1) x += (topLeft.width - width) * 0.5f;
    if (HorizontalPart(style.alignment) == 2) x += topLeft.width - width;
    DrawOutlined(list, font, size, ImVec2(x, y), style, fakeBold, line, lineEnd);
    // ImGui's line height equals the font size, so this step agrees with the block height measured
    // above.
    y += size;
    line = lineEnd + 1;
  }
}

void DrawElement(ImDrawList& list, const DrawResources& res, RectTransform& element) {
  GameObject& object = element.gameObject();
  // The backdrop goes in before this element's own components, so it dims what was drawn earlier
  // and stays beneath the popup's own drawing.
  if (const Popup* popup = object.GetComponent<Popup>(); popup && popup->isOpen())
    Fill(list,
         Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
         popup->backdropColor());
  // ScreenRect is already in pixels, but font sizes and corner radii are in the element's units,
  // so they are multiplied by the vertical scale.
  RectTransform::Space space = element.ContentSpace();
  Rect rect = FlipToTopLeft(element.ScreenRect());
  for (const auto& c : object.components()) {
    // A destroyed component can still be in the object's list and must not be drawn.
    if (c->isDestroyed()) continue;
    if (const auto* image = dynamic_cast<const RawImage*>(c.get())) {
      DrawImage(list, res, rect, *image, space.scale.y);
    } else if (const auto* slider = dynamic_cast<const Slider*>(c.get())) {
      Fill(list, rect, slider->backgroundColor());
      // The fill grows from the left edge over the background: a value of 0.25 on a slider 200
      // wide covers 50 pixels, and at zero Fill draws nothing.
      Rect filled = rect;
      filled.width *= slider->normalizedValue();
      Fill(list, filled, slider->fillColor());
    } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
      DrawText(list, res, rect, text->text(),
               {text->fontSize() * space.scale.y, text->color(), text->alignment(), text->bold(),
                text->outlineColor()});
    }
  }
}

}  // namespace

void DrawInterface(ImDrawList& list, const DrawResources& res) {
  UiTree::Walk([&](RectTransform& element) { DrawElement(list, res, element); });
}

// Label rectangles are measured from the top-left already, so they skip FlipToTopLeft. A fontSize
// of 0 passes through and makes DrawText use the font's own size.
void DrawGuiLabels(ImDrawList& list, const DrawResources& res) {
  for (const GuiLabel& label : GUI::labels())
    DrawText(list, res, label.position, label.text,
             {static_cast<float>(label.style.fontSize), label.style.textColor,
              label.style.alignment, label.style.bold});
}

}  // namespace puff::ui
