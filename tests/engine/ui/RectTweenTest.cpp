/*
 * Runs tweens on interface elements frame by frame and checks their path, their end and their
 * completion callbacks, then checks the slider's limits. A tween call only starts the motion; the
 * frames that follow advance it. The fixture's menu starts far below its anchor, and its z of 5
 * shows whether a tween of x and y leaves depth alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTween.h"
#include "engine/ui/Slider.h"
#include "support/TestEngine.h"
#include "support/UiTest.h"

namespace puff {
namespace {

class RectTweenTest : public ::testing::Test {
 protected:
  RectTweenTest() : env(test::PhoneScreen()) {
    GameObject& canvas = env.world().CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    menu = &env.world().CreateObject("menu", &canvas.transform()).AddComponent<RectTransform>();
    menu->SetAnchoredPosition3D({0, -2000, 5});
  }
  test::TestEngine env;
  RectTransform* menu;
};

TEST_F(RectTweenTest, MenusSlideOnRealTimeWhilePaused) {
  Time::SetTimeScale(0);
  // SetUpdate(true) makes this tween ignore the zero time scale; the one below lacks it and must
  // not move.
  RectTween::AnchorPos(*menu, {0, 0}, 0.25f).SetUpdate(true);
  RectTransform& other = env.world().CreateObject("other").AddComponent<RectTransform>();
  RectTween::AnchorPos(other, {100, 100}, 0.25f);  // on game time: frozen
  // Eight frames fall inside the quarter second and sixteen go past it, so the menu is seen both
  // on its way and at rest.
  env.Frames(8);
  float midway = menu->anchoredPosition().y;
  EXPECT_GT(midway, -2000);
  EXPECT_LT(midway, 0);
  env.Frames(8);
  EXPECT_EQ(menu->anchoredPosition3D(), (Vec3{0, 0, 5}));  // z is kept
  EXPECT_EQ(other.anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(RectTweenTest, AJumpArcsToItsEndAndAShakeComesBackToItsStart) {
  RectTransform& coin = env.world().CreateObject("coin").AddComponent<RectTransform>();
  coin.SetAnchoredPosition({0, -960});
  bool landed = false;
  RectTween::JumpAnchorPos(coin, {-400, -100}, -5, 1, 1).OnComplete([&] { landed = true; });
  RectTween::ShakeAnchorPos(*menu, 1.35f, 30);
  float farthest = 0;
  for (int i = 0; i < 90; ++i) {
    env.Frames(1);
    // Keeps the largest distance from the start, since the shake is back at zero by the time the
    // loop ends.
    farthest = std::max(farthest, (menu->anchoredPosition() - Vec2{0, -2000}).Length());
  }
  EXPECT_TRUE(landed);
  test::ExpectNear(coin.anchoredPosition(), {-400, -100});
  EXPECT_GT(farthest, 1);
  // A strength of 30 on both axes at once reaches at most 30 x 1.414, about 42.4, along the
  // diagonal.
  EXPECT_LE(farthest, 30 * std::sqrt(2.0f) + 1e-3f);
  test::ExpectNear(menu->anchoredPosition(), {0, -2000});
}

TEST_F(RectTweenTest, ATweenOfADestroyedElementStopsSilently) {
  bool completed = false;
  RectTween::AnchorPos(*menu, {0, 0}, 0.5f).OnComplete([&] { completed = true; });
  // Destroys the menu while its tween is still under way, then runs past the time it would have
  // ended.
  env.Frames(2);
  env.world().Destroy(menu->gameObject());
  env.Frames(60);
  EXPECT_FALSE(completed);
}

TEST(SliderTest, ValueStaysInItsRange) {
  test::TestEngine env;
  env.WriteAsset("scenes/Bar.json", R"({"objects": [{"name": "bar", "components": [
      {"type": "Slider", "value": 3, "minValue": 0, "maxValue": 2}]}]})");
  env.world().LoadSceneNow("Bar");
  Slider& bar = *env.world().FindObjectOfType<Slider>();
  // The stored value of 3 is above the maximum and is clamped on loading.
  EXPECT_EQ(bar.value(), 2);
  struct Case {
    float set, value, normalized;
  };
  // Normalized is the place within 0 to 2: 0.5 / 2 = 0.25. Values outside are clamped first, so 9
  // becomes 2 and gives 1.
  for (Case c : {Case{0.5f, 0.5f, 0.25f}, Case{-1, 0, 0}, Case{9, 2, 1}}) {
    bar.SetValue(c.set);
    EXPECT_EQ(bar.value(), c.value);
    EXPECT_EQ(bar.normalizedValue(), c.normalized);
  }
}

}  // namespace
}  // namespace puff
