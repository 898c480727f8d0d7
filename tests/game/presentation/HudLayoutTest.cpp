// The HUD and the menus laid out on the screens the game meets: phones from small to tall with
// a notch, a tablet and a desktop window. Checked from the interface's own rectangles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace game::test {
namespace {

struct ScreenCase {
  int width, height;
  int safeTop, safeBottom;  // a notch and a home bar on the tall phones
};

const ScreenCase kScreens[] = {
    {720, 1280, 0, 0},     {1080, 1920, 0, 0}, {1170, 2532, 141, 102},
    {1440, 3200, 150, 90}, {1536, 2048, 0, 0}, {1280, 720, 0, 0},
};

// Pixels per typographic point: phones are about 390 points wide, tablets about 768, and a
// desktop window has 96 pixels to the inch.
float PixelsPerPoint(const ScreenCase& s) {
  float tall = static_cast<float>(s.height) / static_cast<float>(s.width);
  if (tall >= 1.6f) return static_cast<float>(s.width) / 390;
  if (tall >= 1.0f) return static_cast<float>(s.width) / 768;
  return 96.0f / 72;
}
constexpr float kSmallestTextPoints = 10;

std::string Describe(const puff::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) +
         " x " + std::to_string(r.height);
}

bool Overlap(const puff::Rect& a, const puff::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Draws(const puff::GameObject& o) {
  return o.GetComponent<puff::Graphic>() || o.GetComponent<puff::Slider>();
}

// Every shown element below `root` that draws something.
void Drawn(puff::GameObject& root, std::vector<puff::GameObject*>& out) {
  for (puff::Transform* child : root.transform().children()) {
    puff::GameObject& o = child->gameObject();
    if (!o.activeSelf()) continue;
    if (Draws(o)) out.push_back(&o);
    Drawn(o, out);
  }
}

class HudLayoutTest : public ::testing::TestWithParam<ScreenCase> {
 protected:
  // The engine starts with no insets; a phone with a notch reports them before the first scene.
  static void Notch() { puff::Screen::SetSafeInsets(GetParam().safeTop, GetParam().safeBottom); }

  // The panel's rectangle must be on screen, clear of the notch and the home bar.
  void ExpectInsideSafeScreen(puff::GameObject& o) {
    const ScreenCase& s = GetParam();
    puff::Rect r = o.GetComponent<puff::RectTransform>()->ScreenRect();
    EXPECT_GE(r.x, -0.5f) << o.name() << " " << Describe(r);
    EXPECT_LE(r.x + r.width, s.width + 0.5f) << o.name() << " " << Describe(r);
    EXPECT_GE(r.y, s.safeBottom - 0.5f) << o.name() << " " << Describe(r);
    EXPECT_LE(r.y + r.height, s.height - s.safeTop + 0.5f) << o.name() << " " << Describe(r);
  }

  void ExpectLegible(puff::GameObject& root) {
    std::vector<puff::GameObject*> drawn;
    Drawn(root, drawn);
    for (puff::GameObject* o : drawn)
      if (auto* text = o->GetComponent<puff::Text>()) {
        float scale = o->GetComponent<puff::RectTransform>()->ContentSpace().scale.y;
        EXPECT_GE(text->fontSize() * scale, kSmallestTextPoints * PixelsPerPoint(GetParam()))
            << o->name() << " is drawn " << text->fontSize() * scale << " pixels high";
      }
  }
};

TEST_P(HudLayoutTest, HudPanelsNeitherOverlapNorLeaveTheSafeScreen) {
  MainSceneFixture m(GetParam().width, GetParam().height);
  Notch();
  m.Start();
  std::vector<puff::GameObject*> panels;
  for (puff::Transform* child : m.Object("InGameUI").transform().children()) {
    puff::GameObject& o = child->gameObject();
    if (o.activeSelf() && Draws(o)) panels.push_back(&o);
  }
  ASSERT_GE(panels.size(), 6u) << "badges, bar, counter, buttons, touches";
  for (std::size_t i = 0; i < panels.size(); ++i) {
    ExpectInsideSafeScreen(*panels[i]);
    puff::Rect a = panels[i]->GetComponent<puff::RectTransform>()->ScreenRect();
    for (std::size_t j = i + 1; j < panels.size(); ++j) {
      puff::Rect b = panels[j]->GetComponent<puff::RectTransform>()->ScreenRect();
      EXPECT_FALSE(Overlap(a, b)) << panels[i]->name() << " " << Describe(a) << " and "
                                  << panels[j]->name() << " " << Describe(b);
    }
  }
  ExpectLegible(m.Object("InGameUI"));
}

TEST_P(HudLayoutTest, EachMenuFitsOnScreenWithLegibleText) {
  for (const char* menu : {"WinMenu", "FailMenu", "PauseMenu"}) {
    MainSceneFixture m(GetParam().width, GetParam().height);
    Notch();
    m.Start();
    if (std::string(menu) == "WinMenu") m.ui().ShowMenu<WinMenu>();
    if (std::string(menu) == "FailMenu") m.ui().ShowMenu<FailMenu>();
    if (std::string(menu) == "PauseMenu") m.ui().ShowMenu<PauseMenu>();
    m.Frames(90);  // the menus glide in on real time
    SCOPED_TRACE(menu);
    ExpectInsideSafeScreen(m.Object(menu));
    ExpectLegible(m.Object(menu));
  }
}

TEST_P(HudLayoutTest, StartMenuFitsOnScreen) {
  MainSceneFixture m(GetParam().width, GetParam().height);
  Notch();
  m.Start("StartMenuScene");
  puff::GameObject* canvas = nullptr;
  m.env.world().ForEachObject([&](puff::GameObject& o) {
    if (o.GetComponent<puff::Canvas>()) canvas = &o;
    return !canvas;
  });
  ASSERT_NE(canvas, nullptr);
  std::vector<puff::GameObject*> drawn;
  Drawn(*canvas, drawn);
  for (puff::GameObject* o : drawn)
    if (o->GetComponent<puff::Button>()) ExpectInsideSafeScreen(*o);
  ExpectLegible(*canvas);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& screen) {
                           return std::to_string(screen.param.width) + "x" +
                                  std::to_string(screen.param.height);
                         });

}  // namespace
}  // namespace game::test
