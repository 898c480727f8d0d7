/*
 * Checks how anchors, pivot, size delta, scale and the canvas combine into a rectangle in screen
 * pixels. The fixture provides a 1080 x 1920 screen and a canvas at one unit per pixel; elements
 * go on that canvas unless a test names another parent. Screen coordinates here start at the
 * bottom left with y upwards. The tests run no frames: they set values and read the layout
 * straight away.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/TestEngine.h"
#include "support/UiTest.h"

namespace puff {
namespace {

class RectTransformTest : public ::testing::Test {
 protected:
  RectTransformTest() : env(test::PhoneScreen()) {
    canvasObject = &env.world().CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
  }
  RectTransform& Element(const char* name, Transform* parent = nullptr) {
    GameObject& o = env.world().CreateObject(name, parent ? parent : &canvasObject->transform());
    return o.AddComponent<RectTransform>();
  }
  test::TestEngine env;
  GameObject* canvasObject;
  Canvas* canvas;
};

// A coin anchored at the top centre, one unit per pixel: a screen point measured from the top
// centre is its anchored position, and back.
TEST_F(RectTransformTest, TopCentreAnchorMapsScreenPointsOneToOne) {
  RectTransform& coin = Element("coin");
  coin.SetAnchorMin({0.5f, 1});
  coin.SetAnchorMax({0.5f, 1});
  struct Case {
    Vec2 screen, anchored;
  };
  for (Case c :
       {Case{{540, 960}, {0, -960}}, Case{{0, 0}, {-540, -1920}}, Case{{1080, 1920}, {540, 0}}}) {
    // The anchor is at (540, 1920), so an anchored position of (0, -960) gives (540, 960). The
    // pairs are checked in both directions, so the two conversions must stay each other's inverse.
    coin.SetAnchoredPosition(c.anchored);
    test::ExpectNear(coin.ScreenPivot(), c.screen);
    test::ExpectNear(coin.AnchoredPositionForScreenPoint(c.screen), c.anchored);
  }
}

TEST_F(RectTransformTest, StretchedAnchorsFollowTheParentAndSizeDelta) {
  RectTransform& panel = Element("panel");
  panel.SetAnchorMin({0, 0});
  panel.SetAnchorMax({1, 0.5f});
  // Size delta is added to the anchored span: 1080 - 100 = 980 wide. The height is half the
  // screen, 960.
  panel.SetSizeDelta({-100, 0});  // 50 px margin left and right
  EXPECT_EQ(panel.ScreenRect(), (Rect{50, 0, 980, 960}));

  RectTransform& corner = Element("corner", &panel.transform());
  corner.SetAnchorMin({1, 1});
  corner.SetAnchorMax({1, 1});
  corner.SetPivot({1, 1});
  corner.SetSizeDelta({200, 100});
  corner.SetAnchoredPosition({-10, -10});
  // The panel's top-right corner is (1030, 960). Ten pixels in from it puts the pivot at (1020,
  // 950), and taking off the size gives (820, 850).
  EXPECT_EQ(corner.ScreenRect(), (Rect{820, 850, 200, 100}));
}

TEST_F(RectTransformTest, LocalScaleScalesAboutThePivotWithChildren) {
  RectTransform& box = Element("box");
  box.SetSizeDelta({200, 200});
  box.transform().SetLocalScale({0.5f, 0.5f, 1});
  // The box is centred on (540, 960) and its 200 units shrink to 100 pixels, so its corner is 50
  // pixels from the centre each way.
  EXPECT_EQ(box.ScreenRect(), (Rect{490, 910, 100, 100}));
  RectTransform& inner = Element("inner", &box.transform());
  inner.SetAnchorMin({0, 0});
  inner.SetAnchorMax({0, 0});
  inner.SetPivot({0, 0});
  inner.SetSizeDelta({100, 100});
  // The child inherits the scale: 100 x 0.5 = 50 pixels, starting at the box's scaled corner.
  EXPECT_EQ(inner.ScreenRect(), (Rect{490, 910, 50, 50}));
  test::ExpectNear(inner.ScreenPivot(), {490, 910});
}

TEST_F(RectTransformTest, ScalingCanvasKeepsTheReferenceLayout) {
  env.WriteAsset("scenes/Scaled.json", R"({"objects": [{"name": "Canvas", "components": [
      {"type": "Canvas", "referenceResolution": [1080, 1920], "scaleWithScreenSize": true}],
      "children": [{"name": "coin", "components": [{"type": "RectTransform",
        "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -960]}]}]}]})");
  // Additive loading keeps the fixture's canvas alive, which the last check of this test still
  // reads.
  env.world().LoadSceneNow("Scaled", LoadSceneMode::Additive);
  RectTransform* coin = env.world().Find("coin")->GetComponent<RectTransform>();
  struct Case {
    int width, height;
    float scale;
    Vec2 pivot;
  };
  for (Case c : {Case{1080, 1920, 1, {540, 960}}, Case{540, 960, 0.5f, {270, 480}},
                 Case{2160, 3840, 2, {1080, 1920}}}) {
    // At 540 x 960 the scale is 0.5, so the coin sits 960 x 0.5 = 480 pixels below the top, at
    // (270, 480). The new size must show at once, with no frame in between.
    Screen::SetSize(c.width, c.height);
    EXPECT_FLOAT_EQ(coin->canvas()->scaleFactor(), c.scale);
    test::ExpectNear(coin->ScreenPivot(), c.pivot);
  }
  // The screen is still 2160 x 3840 here, so a canvas that scaled by default would fail.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);  // one unit per pixel unless asked otherwise
}

TEST_F(RectTransformTest, ElementOutsideACanvasIsPlacedInTheWholeScreen) {
  GameObject& man = env.world().CreateObject("man");
  RectTransform& label = man.AddComponent<RectTransform>();
  label.SetAnchorMin({0, 0});
  label.SetAnchorMax({0, 0});
  label.SetAnchoredPosition({300, 400});
  // With no canvas above it, the anchors refer to the screen itself, one unit per pixel.
  EXPECT_EQ(label.canvas(), nullptr);
  test::ExpectNear(label.ScreenPivot(), {300, 400});
}

}  // namespace
}  // namespace puff
