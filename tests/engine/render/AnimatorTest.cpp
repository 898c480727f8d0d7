/*
 * Plays animation states on small scenes and checks the poses they write into child transforms.
 * Clips and scenes are written as JSON assets, a scene load builds the objects from them, and the
 * tests then move an animator's time on, directly with Advance or through the frame loop, and read
 * the children's local position, rotation and scale. Further tests cover culling, layers,
 * parameters, unknown states and clip files that must be refused.
 */
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/CaptureSink.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldDrawing.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

// A chest whose lid opens once and a man whose legs swing in a loop.
class AnimatorTest : public ::testing::Test {
 protected:
  test::TestEngine env;
  // These four point into env's world, which owns the objects; SetUp fills them anew for each
  // test.
  GameObject* root = nullptr;
  GameObject* lid = nullptr;
  GameObject* leg = nullptr;
  Animator* animator = nullptr;

  void SetUp() override {
    env.WriteAsset("animations/Open.json", R"({"length": 1, "curves": [
        {"path": "Lid", "property": "rotation", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [-100, 0, 0]}]},
        {"path": "Lid", "property": "position", "keys": [{"t": 0, "v": [0, 1, 0]}, {"t": 0.5, "v": [0, 2, 0]}]}]})");
    // The scale curve has a single key, so it gives 2 at every time and shows whether the leg has
    // been posed at all.
    env.WriteAsset("animations/Swing.json", R"({"length": 1, "loop": true, "curves": [
        {"path": "Body/Leg", "property": "position", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.5, "v": [0, 0, 1]}, {"t": 1, "v": [0, 0, 0]}]},
        {"path": "Body/Leg", "property": "scale", "keys": [{"t": 0, "v": [2, 2, 2]}]}]})");
    env.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Thing", "components": [
        {"type": "Animator", "defaultState": "Idle", "states": [
          {"name": "Idle"}, {"name": "OpenChest", "clip": "Open"},
          {"name": "Running", "clip": "Swing", "speed": 2}, {"name": "Wave", "clip": "Swing", "layer": 1}]}],
        "children": [{"name": "Lid"}, {"name": "Body", "children": [{"name": "Leg"}]}]}]})");
    env.world().LoadSceneNow("S");
    root = env.world().Find("Thing");
    lid = &root->transform().Find("Lid")->gameObject();
    leg = &root->transform().Find("Body")->Find("Leg")->gameObject();
    animator = root->GetComponent<Animator>();
  }
};

TEST_F(AnimatorTest, OneShotClipHoldsItsLastPose) {
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->Play("OpenChest");
  EXPECT_TRUE(animator->IsInState("OpenChest"));
  struct Case {
    float time;
    float pitch;
    float height;
  };
  float done = 0;
  // Times are absolute while Advance takes a step, hence the subtraction: the steps are 0.25,
  // 0.25, 0.5 and 2. The height curve ends at 0.5, so it stays at 2 while the lid still turns, and
  // the last case lies well past the clip's length of 1.
  for (Case c : {Case{0.25f, -25, 1.5f}, Case{0.5f, -50, 2}, Case{1, -100, 2}, Case{3, -100, 2}}) {
    animator->Advance(c.time - done);
    done = c.time;
    // Compares a turned vector rather than quaternions, since q and -q are the same rotation with
    // different numbers.
    Vec3 expected = Quat::Euler({c.pitch, 0, 0}) * Vec3::Forward();
    Vec3 actual = lid->transform().localRotation() * Vec3::Forward();
    EXPECT_NEAR(Distance(actual, expected), 0, 1e-4) << "t=" << c.time;
    EXPECT_NEAR(lid->transform().localPosition().y, c.height, 1e-4) << "t=" << c.time;
  }
}

TEST_F(AnimatorTest, LoopingStateRunsAtItsSpeedAndKeepsTimeWhenPlayedAgain) {
  animator->Play("Running");
  EXPECT_EQ(leg->transform().localScale(), (Vec3{2, 2, 2})) << "posed as soon as it plays";
  animator->Advance(0.125f);  // clip time 0.25
  EXPECT_NEAR(leg->transform().localPosition().z, 0.5f, 1e-4);
  animator->Play("Running");  // already playing: carries on
  animator->Advance(0.5f);    // clip time 1.25 -> 0.25 of the next lap
  // A restart by the second Play would give clip time 1 here, where the leg is back at z 0.
  EXPECT_NEAR(leg->transform().localPosition().z, 0.5f, 1e-4);
  // The state's time is counted at the state's speed and not wrapped: (0.125 + 0.5) * 2 = 1.25.
  EXPECT_NEAR(animator->stateTime(), 1.25f, 1e-5);

  // Through the frame loop: game time drives it, a time scale of 0 freezes it.
  Time::SetTimeScale(0);
  Vec3 frozen = leg->transform().localPosition();
  env.Frames(10);
  EXPECT_EQ(leg->transform().localPosition(), frozen);
  Time::SetTimeScale(1);
  env.Frames(3);  // 3/60 s at speed 2
  EXPECT_NEAR(animator->stateTime(), 1.25f + 0.1f, 1e-4);
}

// Culled: time runs while nothing draws, the pose waits for a drawer and is then the one an
// animator that always poses would show.
TEST_F(AnimatorTest, CulledPoseWaitsForSomethingThatDraws) {
  env.WriteAsset("scenes/Culled.json", R"({"objects": [{"name": "Culled", "components": [
      {"type": "Animator", "cullingMode": "CullUpdateTransforms",
       "states": [{"name": "Running", "clip": "Swing", "speed": 2}]}],
      "children": [{"name": "Body", "children": [{"name": "Leg"}]}]}]})");
  // Additive, so the fixture's objects stay and its animator can serve as the one that always
  // poses.
  env.world().LoadSceneNow("Culled", LoadSceneMode::Additive);
  GameObject* culled = env.world().Find("Culled");
  Animator* culledAnimator = culled->GetComponent<Animator>();
  const Transform& culledLeg = *culled->transform().Find("Body")->Find("Leg");
  animator->Play("Running");
  culledAnimator->Play("Running");
  animator->Advance(0.125f);
  culledAnimator->Advance(0.125f);
  EXPECT_EQ(culledLeg.localScale(), Vec3::One()) << "not posed while nothing draws";
  EXPECT_EQ(culledLeg.localPosition(), Vec3{});
  EXPECT_FLOAT_EQ(culledAnimator->stateTime(), animator->stateTime()) << "time runs on";
  {
    // Counts as something that draws until the end of this block.
    WorldDrawing::Drawer window;
    animator->Advance(0.1f);
    culledAnimator->Advance(0.1f);
    // Both have run 0.225 s, clip time 0.45, so z is 0.9. Had the undrawn time been lost, the
    // culled leg would be at 0.4.
    EXPECT_EQ(culledLeg.localPosition(), leg->transform().localPosition());
    EXPECT_EQ(culledLeg.localScale(), leg->transform().localScale());
  }
  Vec3 lastDrawn = culledLeg.localPosition();
  culledAnimator->Advance(0.1f);
  EXPECT_EQ(culledLeg.localPosition(), lastDrawn) << "the drawer is gone";
}

TEST_F(AnimatorTest, LayersParametersAndUnknownStates) {
  animator->Play("Wave", 1);
  EXPECT_EQ(animator->currentStateName(1), "Wave");
  EXPECT_EQ(animator->currentStateName(0), "Idle") << "layers are independent";
  EXPECT_EQ(animator->currentStateName(5), "");

  animator->SetInteger("Mode", 3);
  animator->SetInteger("Mode", 4);
  EXPECT_EQ(animator->GetInteger("Mode"), 4);
  EXPECT_EQ(animator->GetInteger("Other"), 0);

  CaptureSink log;
  animator->Play("Dance");
  // A state is looked up only on the layer asked for, so this fails like an unknown name: one
  // error logged, the current state kept.
  animator->Play("Wave", 0);  // exists, but on another layer
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_TRUE(log.Contains("no state \"Dance\" on layer 0")) << "names the state";
}

TEST(AnimationClipTest, BadClipFilesAreRefused) {
  test::TestEngine env;
  struct Case {
    const char* text;
    const char* expected;
  };
  // Each text breaks one rule, and the message must point at the spot: a length of zero, a curve
  // without keys, a key no later than the one before it, an unknown property.
  for (Case c : {Case{R"({"length": 0})", "length"},
                 Case{R"({"curves": [{"path": "A", "keys": []}]})", "curves[0]"},
                 Case{R"({"curves": [{"keys": [{"t": 1, "v": [0,0,0]}, {"t": 1, "v": [0,0,0]}]}]})",
                      "keys[1]"},
                 Case{R"({"curves": [{"property": "colour", "keys": [{"t": 0, "v": [0,0,0]}]}]})",
                      "colour"}}) {
    env.WriteAsset("animations/Bad.json", c.text);
    try {
      // A new Assets for each case, as they all reuse the name Bad and must not meet an earlier
      // case's result.
      Assets fresh(env.assetsDir());
      fresh.Load<AnimationClip>("Bad");
      // Reached only when the bad clip loaded without an error.
      ADD_FAILURE() << c.text;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Bad.json"), std::string::npos) << e.what();
    }
  }
  // The Assets made in the loop are gone by now, so env's own are made current again before env is
  // torn down.
  env.engine->assets().MakeCurrent();
}

}  // namespace
}  // namespace puff
