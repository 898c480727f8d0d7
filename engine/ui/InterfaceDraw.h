#pragma once
// The interface's drawing, for the platform's frame composition. Both calls draw in screen
// pixels with the origin at the top-left, so the ImGui display size must be the drawable size
// in pixels. Fonts are given by the platform at any baked size and scaled to each label's size;
// a null font takes ImGui::GetFont(), a null bold font draws the regular one twice.

struct ImDrawList;
struct ImFont;

namespace puff::ui {

struct UiFonts {
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
};

// Every shown canvas and free-floating label, after the world and before the GUI labels.
void DrawInterface(ImDrawList& list, const UiFonts& fonts = {});
// This frame's GUI::Label calls.
void DrawGuiLabels(ImDrawList& list, const UiFonts& fonts = {});

}  // namespace puff::ui
