/*
 * Exercises the in-game display in the real main scene: flying coin, praise, progress bar, labels,
 * tutorial hand, pause and confetti. Each test builds its own MainSceneFixture, calls the HUD or
 * injects input, and steps a counted number of frames to look at an animation midway and after its
 * end.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "game/presentation/MainSceneFixture.h"

namespace game {
namespace {

using test::MainSceneFixture;

// Looks only at direct children of InGameUI and returns the last match, or null if there is none.
// A destroyed coin may still be listed among the children, so it is skipped.
puff::GameObject* FlyingCoin(MainSceneFixture& m) {
  puff::GameObject* found = nullptr;
  for (puff::Transform* child : m.Object("InGameUI").transform().children())
    if (child->gameObject().name() == "FlyingCoin" && !child->gameObject().isDestroyed())
      found = &child->gameObject();
  return found;
}

TEST(HudTest, ACoinFliesFromTheScreenPointToTheCounter) {
  // The interface is laid out for 540 x 960 and drawn twice as large on this screen: the coin
  // starts on the diamond's screen point all the same.
  for (puff::Vec3 screenPoint : {puff::Vec3{540, 960, 7}, puff::Vec3{0, 0, 0}}) {
    // A new scene for each point, so no coin from the previous round can be found by mistake.
    MainSceneFixture m;
    m.Start();
    m.hud().SpawnFlyingCoin(screenPoint);
    puff::GameObject* coin = FlyingCoin(m);
    ASSERT_NE(coin, nullptr);
    // The reference turns false once the coin is destroyed, whereas the raw pointer would dangle
    // and could not be tested.
    puff::Ref<puff::GameObject> flying(coin);
    auto* rect = coin->GetComponent<puff::RectTransform>();
    puff::test::ExpectNear(rect->ScreenPivot(), {screenPoint.x, screenPoint.y}, 0.01f);
    EXPECT_EQ(coin->transform().localScale(), (puff::Vec3{0.7f, 0.7f, 0.7f}));
    // The flight takes sixty frames: after 59 the coin is within 2 units of the counter, and the
    // next frame removes it.
    m.Frames(59);
    ASSERT_TRUE(flying) << "still on its way";
    puff::test::ExpectNear(rect->anchoredPosition(), m.AnchoredPosition("CoinTarget"), 2);
    m.Frames(1);
    EXPECT_FALSE(flying) << "removed on arrival";
  }
}

TEST(HudTest, OnePraiseAtATime) {
  MainSceneFixture m;
  m.Start();
  puff::Transform& place = m.Object("PerfectRect").transform();
  m.hud().CallPerfect();
  m.Frames(30);
  m.hud().CallPerfect();
  EXPECT_EQ(place.childCount(), 1) << "a second call while one shows is dropped";
  // 30 + 52 = 82 frames after the first call. Had the second call been queued or restarted the
  // praise, one would still be showing.
  m.Frames(52);  // 1.35 s after the first
  EXPECT_EQ(place.childCount(), 0);
  m.hud().CallPerfect();
  EXPECT_EQ(place.childCount(), 1) << "a call after the first is gone shows a new one";
}

TEST(HudTest, ProgressBarTouchesAndReload) {
  MainSceneFixture m;
  m.Start();
  auto* bar = m.Object("ProgressBar").GetComponent<puff::Slider>();
  m.hud().SetProgressBarValue(0.5f);
  // The bar glides to its value: partway after 30 frames, and exactly 0.5 after 61.
  m.Frames(30);
  EXPECT_GT(bar->value(), 0);
  EXPECT_LT(bar->value(), 0.5f);
  m.Frames(31);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);

  m.hud().UpdateTouchesUI(7);
  EXPECT_EQ(m.TextOf("TouchesText"), "7");
  PlayerPrefsWrapper::DiamodPickupWithUiUpdate(3);
  // One call with 3 leaves the label at 1, so the label does not show the amount passed in.
  EXPECT_EQ(m.TextOf("DiamondsText"), "1");

  PlayerPrefsWrapper::SetMaxLevelReached(6);
  PlayerPrefsWrapper::SetLevel(6);
  PlayerPrefsWrapper::SetDiamonds(40);
  // The stored values reach the labels through Reload: level 6 shows as 6 with 7 next, and the bar
  // falls from 0.5 back to 0.
  m.hud().Reload();
  EXPECT_EQ(m.TextOf("LevelText"), "6");
  EXPECT_EQ(m.TextOf("NextLevelText"), "7");
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(m.TextOf("DiamondsText"), "1") << "the diamond label follows the pick-ups only";
}

TEST(HudTest, TheFirstPressHidesTheTutorialHandForGood) {
  MainSceneFixture m;
  m.Start();
  puff::GameObject& hand = m.Object("TutorHand");
  puff::Vec3 rest = hand.transform().localScale();
  m.Frames(30);  // half a pulse: grown
  EXPECT_GT(hand.transform().localScale().x, rest.x * 1.2f);
  // Press and release are both queued before the frame, so a tap within a single frame has to be
  // enough.
  puff::Input::Inject({puff::InputEvent::Type::PointerDown, {540, 700}, puff::Key::None});
  puff::Input::Inject({puff::InputEvent::Type::PointerUp, {540, 700}, puff::Key::None});
  m.Frames(1);
  EXPECT_FALSE(hand.activeSelf());
  // Going on to the next level must not bring the hand back.
  m.monitor().Win();
  m.Press("NextLevelButton");
  m.Frames(3);
  EXPECT_FALSE(hand.activeSelf());
}

TEST(HudTest, AScriptedPressOfPauseFreezesGameTimeUntilResume) {
  MainSceneFixture m;
  // The script's resume at 2.0 s comes while game time stands still, so its clock must run on
  // through the pause.
  m.env.engine->AddInputSource(std::make_unique<puff::ScriptedInput>(puff::ScriptedInput::Parse(
      "0.5 button PauseButton\n2.0 button ResumeButton\n", "pause.txt")));
  m.Start();
  m.Frames(40);  // past the pause press
  float paused = puff::Time::time();
  EXPECT_TRUE(m.monitor().IsOnPause());
  m.Frames(60);
  EXPECT_EQ(puff::Time::time(), paused);
  m.Frames(60);  // past the resume press
  EXPECT_FALSE(m.monitor().IsOnPause());
  EXPECT_GT(puff::Time::time(), paused);
}

TEST(HudTest, ConfettiPlaysOnAWin) {
  MainSceneFixture m;
  m.Start();
  auto effects = m.Object("UIeffects").GetComponentsInChildren<puff::ParticleSystem>();
  ASSERT_FALSE(effects.empty());
  // The list is taken before this, so an effect switched off here stays in it and the loop also
  // checks that it does not play.
  m.Object("ConfettiMiddle").SetActive(false);
  m.monitor().Win();
  for (puff::ParticleSystem* effect : effects)
    EXPECT_EQ(effect->isPlaying(), effect->gameObject().activeSelf())
        << effect->gameObject().name();
}

}  // namespace
}  // namespace game
