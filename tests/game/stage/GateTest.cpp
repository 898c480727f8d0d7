/*
 * Plays out pushes against a gate and checks its hit points, its label, its breaking and the loss
 * of a level. A push lowers the target by the man's mass at once, while the hit points shown run
 * down to it over about a second, and the gate goes only when they arrive. Tests therefore start a
 * man with Run(), wait for the push to begin, and then check before and after that delay. Scenes
 * are small and hand-made, with the mass of each man given as a number.
 */
#include <gtest/gtest.h>

#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "game/flow/GameMonitor.h"
#include "game/stage/Character.h"
#include "game/stage/Gate.h"
#include "game/stage/LevelLoop.h"
#include "StageScene.h"

namespace game::test {
namespace {

// Men stand a step in front of the gate (its face at z 9.7), so a push begins within a few
// physics steps of Run().
class GateTest : public ::testing::Test {
 protected:
  // Without a value the gate is left with its built-in hit points.
  void Start(std::optional<float> hp, const std::string& men) {
    fx.Load("Gate", GateScene(hp, men));
    fx.Frames(1);
  }
  Gate& gate() { return fx.Get<Gate>("Gate"); }
  std::string Label() { return fx.Object("HpLabel")->GetComponent<puff::Text>()->text(); }
  Character& man(const std::string& name) { return fx.Get<Character>(name); }
  // Checks before each frame, so a condition that already holds costs none, and asks once more
  // after the last. A limit of 0.5 s means at most 30 frames.
  template <class Done>
  bool Until(Done done, float seconds = 5) {
    for (int i = 0; i < seconds * 60 && !done(); ++i) fx.Frames(1);
    return done();
  }

  LevelFixture fx;
};

TEST_F(GateTest, PushesCountDownAndTheGateBreaksAtZero) {
  Start(30, ManObject("Light", {-1.5f, 0, 8.5f}, 12) + ",\n" + ManObject("Heavy", {1.5f, 0, 8.5f}, 20));
  EXPECT_EQ(Label(), "30");
  man("Light").Run();
  ASSERT_TRUE(Until([&] { return man("Light").IsPushing(); }));
  // 30 - 12 = 18 is the target from the first moment; the next checks catch the hit points on
  // their way down and then settled.
  EXPECT_FLOAT_EQ(gate().TargetGateHp(), 18);
  fx.Seconds(0.7f);
  EXPECT_GT(gate().GateHp(), 18);
  EXPECT_LT(gate().GateHp(), 30);
  fx.Seconds(0.7f);
  EXPECT_FLOAT_EQ(gate().GateHp(), 18);
  EXPECT_EQ(Label(), "18");
  EXPECT_TRUE(fx.Exists("Gate"));

  man("Heavy").Run();
  ASSERT_TRUE(Until([&] { return man("Heavy").IsPushing(); }));
  // 18 - 20 would be -2, but the target stops at 0.
  EXPECT_FLOAT_EQ(gate().TargetGateHp(), 0);
  fx.Seconds(1.2f);
  EXPECT_TRUE(fx.Exists("Gate"));
  ASSERT_TRUE(Until([&] { return !fx.Exists("Gate"); }, 0.5f));
  // Breaking the gate releases its pushers, who run on without a new call to Run().
  EXPECT_TRUE(man("Light").IsRunning());
  EXPECT_TRUE(man("Heavy").IsRunning());
  EXPECT_FALSE(man("Heavy").IsPushing());
}

TEST_F(GateTest, TheLabelShowsTheCeilingOfTheHitPoints) {
  Start(30, ManObject("Man", {0, 0, 8.5f}, 25.5f));
  man("Man").Run();
  fx.Seconds(2);
  // 30 - 25.5 leaves 4.5, shown as 5, so a standing gate with a fraction left never reads 0.
  EXPECT_FLOAT_EQ(gate().GateHp(), 4.5f);
  EXPECT_EQ(Label(), "5");
}

TEST_F(GateTest, AGateNeverGivenHitPointsBreaksAtTheFirstPush) {
  Start(std::nullopt, ManObject("Man", {0, 0, 8.5f}, 1));
  // The man weighs only 1, so ordinary counting would leave 5554; the first push takes such a gate
  // all the way down instead.
  EXPECT_FLOAT_EQ(gate().GateHp(), 5555);
  man("Man").Run();
  ASSERT_TRUE(Until([&] { return man("Man").IsPushing(); }));
  fx.Seconds(0.5f);
  EXPECT_GT(gate().GateHp(), 0);
  ASSERT_TRUE(Until([&] { return !fx.Exists("Gate"); }, 1));
}

TEST_F(GateTest, BreakingFlingsTheCellsAndRemovesThemLater) {
  Start(1, ManObject("Man", {0, 0, 8.5f}, 5));
  man("Man").Run();
  ASSERT_TRUE(Until([&] { return !fx.Exists("Gate"); }));
  puff::GameObject* cell = fx.Object("Cell00");
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->activeSelf());
  // The cells are detached from the gate, otherwise they would vanish together with it.
  EXPECT_EQ(cell->transform().parent(), nullptr);
  fx.Seconds(0.5f);
  EXPECT_GT(cell->transform().position().z, 10);
  fx.Seconds(3);
  EXPECT_FALSE(fx.Exists("Cell00"));
}

// With no touch left and every man pushing, a standing gate fails the level a second later.
struct LoseCase {
  const char* name;
  float secondManAfter;  // seconds after the first; negative: no second man
  bool lost;
};

// Combines the helpers of GateTest with a parameter, which is why it uses the interface class
// instead of TestWithParam.
class GateLoseTest : public GateTest, public ::testing::WithParamInterface<LoseCase> {};

TEST_P(GateLoseTest, FailsOnlyWhenNoPushCanStillBreakTheGate) {
  const LoseCase& c = GetParam();
  Start(30, ManObject("First", {-1.5f, 0, 8.5f}, 12) + ",\n" +
                ManObject("Second", {1.5f, 0, 8.5f}, 20));
  man("First").Run();
  if (c.secondManAfter >= 0) {
    fx.Seconds(c.secondManAfter);
    man("Second").Run();
  } else {
    // He has to be removed, since a man who is present but not pushing could still help.
    fx.world().Destroy(fx.Object("Second")->transform().gameObject());
  }
  fx.Seconds(4);
  // The routine starts once in every case, even when the level survives; the decision falls when
  // it looks at the gate again.
  EXPECT_EQ(fx.log.Count("lose"), 1);
  EXPECT_EQ(GameMonitor::Instance()->IsGameEnded(), c.lost);
  EXPECT_EQ(fx.Exists("Gate"), c.lost);
}

INSTANTIATE_TEST_SUITE_P(Cases, GateLoseTest,
                         ::testing::Values(LoseCase{"Alone", -1, true},
                                           LoseCase{"HelpHalfASecondLater", 0.5f, false},
                                           // his push lands after the lose routine's second
                                           LoseCase{"HelpJustInTime", 1.2f, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GateTest, NoLossWhileAManIsStillRunning) {
  // Second starts so far back that he is still running after 1.8 s, long after First began to
  // push.
  Start(30, ManObject("First", {-1.5f, 0, 8.5f}, 12) + ",\n" +
                ManObject("Second", {1.5f, 0, -20}, 20));
  man("First").Run();
  man("Second").Run();
  fx.Seconds(1.8f);
  EXPECT_FALSE(man("Second").IsPushing());
  EXPECT_EQ(fx.log.Count("lose"), 0);
}

TEST_F(GateTest, KeyBBreaksEveryGateAndEachMainGateAdvancesTheLevel) {
  fx.Load("Stages", StageScene({}));
  fx.Frames(1);
  // Pressed before the debug setting is switched on, to show that the key alone does nothing.
  fx.Key(puff::Key::B);
  fx.Frames(1);
  EXPECT_TRUE(fx.Exists("Gate1")) << "a player's B breaks nothing";
  puff::ProjectSettings::Get().debug = true;
  fx.Key(puff::Key::B);
  fx.Frames(1);
  EXPECT_FALSE(fx.Exists("Gate1"));
  EXPECT_FALSE(fx.Exists("Gate2"));
  EXPECT_EQ(LevelLoop::Instance()->StagesCleared(), 2);
}

}  // namespace
}  // namespace game::test
