/*
 * Draws the interface into an ImGui draw list and checks the vertices and commands that come out.
 * The fixture opens an ImGui frame by hand and gives the tests an empty list and a canvas to hang
 * elements on. Elements are placed from the bottom left while the list counts from the top left,
 * so expected rectangles have y flipped: top = 1920 - y - height. Each plain quad adds four
 * vertices, which lets a test pick out one element by its vertex range.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/InterfaceDraw.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TestEngine.h"
#include "support/UiTest.h"

namespace puff {
namespace {

// An ImGui frame without a window: enough to fill a draw list and read its vertices back.
class InterfaceDrawTest : public ::testing::Test {
 protected:
  InterfaceDrawTest() : env(test::PhoneScreen()) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no settings file from tests
    io.DisplaySize = ImVec2(1080, 1920);
    unsigned char* pixels;
    int w, h;
    // Asking for the pixels builds the font atlas, which NewFrame needs; the pixels themselves go
    // unused.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
    list = ImGui::GetForegroundDrawList();
    // The reset also clears the clip and texture stacks, so both are pushed again before anything
    // is drawn.
    list->_ResetForNewFrame();
    list->PushClipRectFullScreen();
    list->PushTextureID(io.Fonts->TexID);
    canvas = &env.world().CreateObject("canvas");
    canvas->AddComponent<Canvas>();
  }
  ~InterfaceDrawTest() override {
    // Closes the frame the constructor opened. The context owns the draw list, so list must not be
    // used after it is destroyed.
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
  // Bottom-left-anchored element of a given rectangle on the canvas.
  GameObject& Element(const char* name, Rect r) {
    GameObject& o = env.world().CreateObject(name, &canvas->transform());
    auto& rect = o.AddComponent<RectTransform>();
    // With anchors and pivot all at the bottom left, the anchored position is the lower-left
    // corner and the size delta is the whole size.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(r.min());
    rect.SetSizeDelta(r.size());
    return o;
  }
  // The top-left-origin bounds of vertices [from, to).
  Rect Bounds(int from, int to) const {
    // Starts inside out so that the first vertex sets both corners; an empty range would leave it
    // that way.
    ImVec2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (int i = from; i < to; ++i) {
      ImVec2 p = list->VtxBuffer[i].pos;
      lo = ImVec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
      hi = ImVec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    return Rect::MinMax({lo.x, lo.y}, {hi.x, hi.y});
  }

  test::TestEngine env;
  ImDrawList* list = nullptr;
  GameObject* canvas = nullptr;
};

TEST_F(InterfaceDrawTest, ElementsDrawInScreenPixelsFromTheTopLeftInTreeOrder) {
  Element("panel", {0, 0, 100, 50}).AddComponent<RawImage>();
  Slider& bar = Element("bar", {100, 1800, 400, 20}).AddComponent<Slider>();
  bar.SetValue(0.25f);
  ui::DrawInterface(*list);
  ASSERT_EQ(list->VtxBuffer.Size, 12);  // three quads: image, bar background, bar fill
  // 1920 - 0 - 50 = 1870 for the panel; the bar below gives 1920 - 1800 - 20 = 100.
  EXPECT_EQ(Bounds(0, 4), (Rect{0, 1870, 100, 50}));
  EXPECT_EQ(Bounds(4, 8), (Rect{100, 100, 400, 20}));
  // A quarter of the bar's 400 pixels is filled, from the left.
  EXPECT_EQ(Bounds(8, 12), (Rect{100, 100, 100, 20}));
}

TEST_F(InterfaceDrawTest, AnOpenPopupDimsTheWholeScreenRightBehindItself) {
  Element("hud", {0, 0, 100, 50}).AddComponent<RawImage>();
  GameObject& menu = Element("menu", {200, 200, 300, 300});
  menu.AddComponent<RawImage>();
  Popup& popup = menu.AddComponent<Popup>();
  popup.Open();
  ui::DrawInterface(*list);
  ASSERT_EQ(list->VtxBuffer.Size, 12);
  // The dimming quad comes after the hud and before the menu, so it covers the one and not the
  // other.
  EXPECT_EQ(Bounds(4, 8), (Rect{0, 0, 1080, 1920}));
  EXPECT_EQ(Bounds(8, 12), (Rect{200, 1420, 300, 300}));

  popup.Close();
  // Emptied so that the second draw's vertices are counted from zero; without the dimming quad two
  // quads remain.
  list->VtxBuffer.resize(0);
  list->IdxBuffer.resize(0);
  ui::DrawInterface(*list);
  EXPECT_EQ(list->VtxBuffer.Size, 8);
}

TEST_F(InterfaceDrawTest, TexturedImagesUseThePlatformsTextureId) {
  auto& image = Element("icon", {0, 0, 64, 64}).AddComponent<RawImage>();
  image.SetTexture(Texture::Builtin("White"));
  // Only the address matters: it serves as a unique texture id to look for in the commands.
  int marker = 0;
  ui::DrawResources resources;
  resources.textureId = [&](const Texture& t) -> void* {
    return t.name() == "White" ? &marker : nullptr;
  };
  ui::DrawInterface(*list, resources);
  EXPECT_TRUE(std::any_of(list->CmdBuffer.begin(), list->CmdBuffer.end(), [&](const ImDrawCmd& c) {
    // Six indices are the two triangles of one quad.
    return c.TextureId == static_cast<ImTextureID>(&marker) && c.ElemCount == 6;
  }));
}

TEST_F(InterfaceDrawTest, TextIsAlignedInItsRectangleAtItsPixelSize) {
  for (TextAnchor alignment :
       {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
    list->VtxBuffer.resize(0);
    list->IdxBuffer.resize(0);
    GUIStyle style;
    style.alignment = alignment;
    style.fontSize = 46;
    GUI::Label({100, 200, 800, 1000}, "88", style);
    ui::DrawGuiLabels(*list);
    // Without this the next pass would draw the earlier label as well, and the bounds would cover
    // both.
    env.Frames(1);  // the next frame starts with no labels
    Rect text = Bounds(0, list->VtxBuffer.Size);
    EXPECT_GT(text.height, 20);
    EXPECT_LE(text.height, 46);
    // Glyphs sit a few pixels inside their advance and line height.
    float x[] = {text.x - 100, text.center().x - 500, text.x + text.width - 900};
    // The label spans x 100 to 900 and y 200 to 1200, with its centre at (500, 700). Each array
    // holds the distance from the near edge, the centre and the far edge, and the alignment's part
    // picks the one that should be close to zero.
    float y[] = {text.y - 200, text.center().y - 700, text.y + text.height - 1200};
    EXPECT_NEAR(x[HorizontalPart(alignment)], 0, 6) << static_cast<int>(alignment);
    EXPECT_NEAR(y[VerticalPart(alignment)], 0, 14) << static_cast<int>(alignment);
  }
  EXPECT_TRUE(GUI::labels().empty());
}

}  // namespace
}  // namespace puff
