#pragma once
// The interface's drawing, for the platform's frame composition. Both calls draw in screen
// pixels with the origin at the top-left, so the ImGui display size must be the drawable size
// in pixels. Fonts are given by the platform at any baked size and scaled to each label's size;
// a null font takes ImGui::GetFont(), a null bold font draws the regular one twice.

#include <functional>

struct ImDrawList;
struct ImFont;

namespace puff {
class Texture;
}

namespace puff::ui {

struct DrawResources {
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
  // The ImTextureID of a texture, uploaded if need be; uv (0, 0) is the texture's top-left
  // pixel. Without it, or when it gives null, images draw in their colour alone.
  std::function<void*(const Texture&)> textureId;
};

// Every shown canvas and free-floating label, after the world and before the GUI labels.
void DrawInterface(ImDrawList& list, const DrawResources& resources = {});
// This frame's GUI::Label calls.
void DrawGuiLabels(ImDrawList& list, const DrawResources& resources = {});

}  // namespace puff::ui
