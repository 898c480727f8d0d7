/*
 * Runs tweens on a test engine frame by frame and checks their values, callbacks and lifetime. A
 * tween is started by a static call, set up by chained calls, and advanced by env.Frames, at 60
 * frames to the second. The frame counts are chosen from the durations, so changing either means
 * working out the other again. The last tests cover what happens when a linked object is destroyed
 * and when an ended tween's state is used again.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  test::TestEngine env;
};

TEST_F(TweenTest, FloatReachesItsEndThenCompletesOnce) {
  float value = 0;
  int updates = 0, completions = 0;
  float valueAtCompletion = -1;
  // 1.35 seconds are 81 frames, so the tween is still short of its end after 80 and completes on
  // the next one.
  Tween::Float(30, 18, 1.35f, [&](float v) { value = v; })
      .OnUpdate([&] { ++updates; })
      .OnComplete([&] {
        ++completions;
        valueAtCompletion = value;
      });
  env.Frames(80);
  EXPECT_EQ(completions, 0);
  EXPECT_GT(value, 18);
  env.Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(valueAtCompletion, 18);  // the last update lands exactly on the end
  // 90 frames have run, so the 81 also shows that updates stop at completion.
  EXPECT_EQ(updates, 81);
}

TEST_F(TweenTest, DefaultEasingIsEaseOutQuadratic) {
  float value = 0;
  Tween::Float(0, 1, 1, [&](float v) { value = v; });
  env.Frames(30);  // half way in time
  // Ease-out quadratic is 1 - (1 - t)^2, which gives 1 - 0.25 = 0.75 at t = 0.5.
  EXPECT_NEAR(value, 0.75f, 1e-4);
  EXPECT_NEAR(Evaluate(Ease::Linear, 0.5f), 0.5f, 1e-6);
}

TEST_F(TweenTest, ZeroDurationLandsAtTheFirstUpdate) {
  auto& o = env.world().CreateObject("o");
  bool done = false;
  Tween::Scale(o, {0, 0, 0}, 0).OnComplete([&] { done = true; });
  env.Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(o.transform().localScale(), Vec3::Zero());
}

TEST_F(TweenTest, PausedGameStopsScaledTweensButNotUnscaledOnes) {
  float scaled = 0, unscaled = 0;
  Tween::Float(0, 1, 0.5f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  // SetUpdate(true) puts the tween on unscaled time, so its half second passes in 30 frames
  // although the time scale is 0.
  Tween::Float(0, 1, 0.5f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  env.Frames(30);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
}

TEST_F(TweenTest, DestroyedLinkKillsSilently) {
  auto& o = env.world().CreateObject("o");
  int calls = 0;
  Tween::Move(o, {0, 0, 10}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  env.Frames(10);
  int before = calls;
  env.world().Destroy(o);
  // 90 frames in all, well past the tween's 60, so a completion that still fired would be counted.
  env.Frames(80);
  EXPECT_EQ(calls, before);
  EXPECT_EQ(env.engine->tweens().count(), 0u);
}

TEST_F(TweenTest, MoveJumpShakeAndPunchEndWhereTheyShould) {
  auto& a = env.world().CreateObject("a");
  auto& b = env.world().CreateObject("b");
  auto& c = env.world().CreateObject("c");
  auto& d = env.world().CreateObject("d");
  float highest = 0;
  Tween::Move(a, {1, 2, 3}, 0.5f);
  Tween::JumpMove(b, {4, 0, 0}, 2, 1, 1).OnUpdate(
      [&] { highest = std::max(highest, b.transform().position().y); });
  // Placed away from the origin before the shake starts, so that ending at zero instead of at the
  // starting position would fail.
  c.transform().SetPosition({5, 5, 5});
  Tween::ShakePosition(c, 0.5f, {1, 1, 0});
  Tween::PunchScale(d, {0.5f, 0.5f, 0.5f}, 0.5f);
  env.Frames(61);
  EXPECT_EQ(a.transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(b.transform().position(), (Vec3{4, 0, 0}));
  // The height is only sampled once per frame, so the top of the arc may fall between two samples.
  EXPECT_NEAR(highest, 2, 0.05);
  EXPECT_EQ(c.transform().position(), (Vec3{5, 5, 5}));
  EXPECT_EQ(d.transform().localScale(), Vec3::One());
}

// Ended tweens hand their state to later ones: nothing of the old tween may carry over, and a
// handle still held to an ended tween must not reach the tween that took its place.
TEST_F(TweenTest, ALaterTweenStartsFreshAfterOneHasEnded) {
  auto& gone = env.world().CreateObject("gone");
  auto& kept = env.world().CreateObject("kept");
  int oldCalls = 0;
  Tween::Move(gone, {0, 0, 10}, 0.1f).OnUpdate([&] { ++oldCalls; }).OnComplete([&] { ++oldCalls; });
  Tween held = Tween::Float(0, 1, 0.1f, [](float) {});
  env.Frames(10);
  env.world().Destroy(gone);
  env.Frames(1);
  ASSERT_FALSE(held.IsActive());
  int before = oldCalls;

  bool moved = false, scaled = false;
  Tween::Move(kept, {1, 0, 0}, 0.2f).OnComplete([&] { moved = true; });
  Tween::Scale(kept, {2, 2, 2}, 0.2f).OnComplete([&] { scaled = true; });
  // The handle's tween ended at 0.1 seconds. If this reached whatever now uses its state, one of
  // the two new tweens would never complete.
  held.Kill();
  env.Frames(15);
  EXPECT_TRUE(moved);
  EXPECT_TRUE(scaled);
  EXPECT_EQ(kept.transform().position(), (Vec3{1, 0, 0}));
  EXPECT_EQ(kept.transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(oldCalls, before);
}

}  // namespace
}  // namespace puff
