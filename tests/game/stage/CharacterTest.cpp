/*
 * Checks how a held touch inflates a man, how his speed is bounded while he runs, and how pushing
 * spreads from man to man. The inflation tests hold a touch for an exact number of frames and read
 * mass, label and scale; the speed test sets a velocity and looks at it one physics step later;
 * the contact test lets four men meet in front of a gate. Mass and size limits are static, so one
 * call changes them for men already in play.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/stage/Character.h"
#include "game/stage/Gate.h"
#include "StageScene.h"

namespace game::test {
namespace {

class InflationTest : public ::testing::Test {
 protected:
  InflationTest() {
    fx.Load("Stages", StageScene({.maxManMass = 50, .maxManScaleFactor = 3.2f}));
    fx.Frames(1);
  }
  // Holds for `frames` frames, the press frame and the release frame included.
  Character& Hold(int frames) {
    // The press takes effect within the first of the counted frames and the release has one of its
    // own, hence one frame less in between.
    fx.PressAt({0, 0, 3});
    fx.Frames(frames - 1);
    fx.Release();
    fx.Frames(1);
    for (Character* man : fx.world().FindObjectsOfType<Character>())
      if (!man->IsFinishMan()) return *man;
    throw std::runtime_error("no man was made");
  }
  std::string Label(Character& man) {
    return man.gameObject().GetComponentInChildren<puff::Text>()->text();
  }

  LevelFixture fx;
};

TEST_F(InflationTest, HalfTheHoldGivesHalfTheMass) {
  // Mass grows from 1 to 50, so half the time gives 1 + 49 / 2 = 25.5. The label leaves out the
  // fraction.
  Character& man = Hold(105);  // 1.75 s
  fx.Frames(1);
  EXPECT_NEAR(man.CurrentMass(), 25.5f, 1e-3);
  EXPECT_EQ(Label(man), "25");
}

TEST_F(InflationTest, AFullHoldStopsAtTheMaximumMassAndAScaleBelowTheFactor) {
  Character& man = Hold(300);
  fx.Frames(1);
  EXPECT_FLOAT_EQ(man.CurrentMass(), 50);
  EXPECT_EQ(Label(man), "50");
  // The scale stays just under the factor of 3.2: the expected number equals 1 + 2.2 * 49 / 50 =
  // 3.156.
  EXPECT_NEAR(man.transform().localScale().x, 3.156f, 1e-4);
  EXPECT_NEAR(man.transform().localScale().z, 3.156f, 1e-4);
}

TEST_F(InflationTest, MenInPlayFollowNewLimitsAtOnce) {
  Character& man = Hold(300);
  // With an endless limit, 49 divided by infinity is 0, so the scale falls back to 1 while the
  // mass he already has is kept.
  Character::SetupManParameters(std::numeric_limits<float>::infinity(), 2, 5.5f);
  fx.Frames(1);
  EXPECT_FLOAT_EQ(man.CurrentMass(), 50);
  EXPECT_EQ(Label(man), "50");
  EXPECT_EQ(man.transform().localScale(), puff::Vec3::One());
}

// One physics step per frame: the bound acts on the velocity, then the step adds the drive.
class RunBoundsTest : public ::testing::Test {
 protected:
  RunBoundsTest() : fx(puff::Time::kFixedDeltaTime) {
    fx.Load("Run", CameraObject() + ",\n" + kGroundObject + ",\n" +
                       ManObject("Man", {0, 0, 0}, 1, R"({"type": "Rigidbody", "drag": 0})"));
    fx.Frames(1);
    Character::SetupManParameters(50, 3.2f, 5.5f);
  }
  LevelFixture fx;
};

TEST_F(RunBoundsTest, SpeedIsHeldBetweenTwoAndTwentyFiveAlongTheWayOfTravel) {
  const float drive = 3 * 5.5f * puff::Time::kFixedDeltaTime;
  struct Case {
    puff::Vec3 velocity, expected;
  };
  // The bound scales the velocity along its own direction: 1 along x becomes 2 along x, and the
  // drive is added along z. A man at rest has no direction to scale, so he gets the drive alone.
  for (const Case& c : {Case{{0, 0, 40}, {0, 0, 25 + drive}}, Case{{0, 0, 0.5f}, {0, 0, 2 + drive}},
                        Case{{1, 0, 0}, {2, 0, drive}}, Case{{0, 0, 0}, {0, 0, drive}}}) {
    Character& man = fx.Get<Character>("Man");
    man.Run();
    auto& body = fx.Get<puff::Rigidbody>("Man");
    fx.Frames(1);
    // Set after a frame of running, so that exactly one bound and one step act on it.
    body.SetVelocity(c.velocity);
    fx.Frames(1);
    puff::Vec3 v = body.velocity();
    EXPECT_NEAR(v.x, c.expected.x, 0.02f) << c.velocity.z;
    EXPECT_NEAR(v.z, c.expected.z, 0.02f) << c.velocity.z;
  }
}

// A running man joins a push by touching a man who pushes, never one who does not.
TEST(ContactRuleTest, MenJoinPushersOnlyAndPushersIgnoreFurtherContacts) {
  LevelFixture fx;
  fx.Load("Gate", GateScene(30, ManObject("First", {-1.5f, 0, 8.5f}, 5) + ",\n" +
                                    ManObject("Joiner", {-1.5f, 0, 4}, 7) + ",\n" +
                                    ManObject("Idle", {1.5f, 0, 5}, 3) + ",\n" +
                                    ManObject("Bumper", {1.5f, 0, 1}, 4)));
  fx.Frames(1);
  fx.Get<Character>("First").Run();
  fx.Seconds(0.3f);
  ASSERT_TRUE(fx.Get<Character>("First").IsPushing());
  fx.Get<Character>("Joiner").Run();
  fx.Get<Character>("Bumper").Run();
  fx.Seconds(1.5f);

  EXPECT_TRUE(fx.Get<Character>("Joiner").IsPushing());
  EXPECT_EQ(fx.Get<Character>("Joiner").CurrentPushingGate(), &fx.Get<Gate>("Gate"));
  EXPECT_FLOAT_EQ(fx.Get<Gate>("Gate").TargetGateHp(), 30 - 5 - 7);
  // Proves that the two really touched; without it the next two checks would also pass if Bumper
  // had never arrived.
  EXPECT_TRUE(fx.log.Contains("Bumper collide with Idle"));
  EXPECT_FALSE(fx.Get<Character>("Bumper").IsPushing());
  EXPECT_FALSE(fx.Get<Character>("Idle").IsPushing());
}

}  // namespace
}  // namespace game::test
