/*
 * Plays the finish of a level frame by frame and checks what the first man's entry sets off: gate
 * values, run speed, layers, which men are dropped and when the finish man starts running. A test
 * hands its men to Start as JSON, sends one off with Run(), then steps frames until the state it
 * waits for shows. Men are looked up by name, and fx.Exists turning false tells that one has been
 * dropped or has arrived. The run speed is static on Character, so it belongs to the game as a
 * whole and not to a single man.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ProjectSettings.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/finish/Finish.h"
#include "game/hazards/CharacterDeath.h"
#include "game/stage/Character.h"
#include "game/stage/Gate.h"
#include "game/stage/TouchMansSpawner.h"
#include "support/FinishScene.h"

namespace game::test {
namespace {

class FinishTest : public ::testing::Test {
 protected:
  void Start(const std::string& extra) {
    fx.Load("Finish", FinishScene(extra));
    fx.Frames(1);
  }
  Character& man(const std::string& name) { return fx.Get<Character>(name); }
  Character& finishMan() { return man("FinishMan"); }
  std::vector<float> FinishGateHps() {
    std::vector<float> hps;
    for (Gate* gate : fx.Get<Finish>("Finish").gameObject().GetComponentsInChildren<Gate>(true))
      hps.push_back(gate->GateHp());
    return hps;
  }
  // Steps one frame at a time, for at most seconds * 60 frames: a limit of 2 allows 120. The
  // condition is tested before each frame, so one that already holds costs no frame, and once more
  // at the end, so a change in the last frame still counts.
  template <class Done>
  bool Until(Done done, float seconds = 10) {
    for (int i = 0; i < seconds * 60 && !done(); ++i) fx.Frames(1);
    return done();
  }
  // The first gate reads 78 once a man has entered, however many men are kept. The list must not
  // be empty, because front() needs an element.
  bool Entered() { return FinishGateHps().front() == 78; }

  LevelFixture fx;
};

TEST_F(FinishTest, OnlyAManStartsTheFinishAndOnlyOnce) {
  // The crate's JSON ends in a comma and the last man's does not, since the pieces are spliced
  // into one list. The crate has a body and a collider, so its failing to start the finish is not
  // for want of physics.
  Start(R"({"name": "Crate", "position": [0, 0.5, 150],
            "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},)" +
        PlacedMan("First", "Man", {-1.5f, 0, 148}, 3) + ",\n" +
        PlacedMan("Second", "Man", {1.5f, 0, 146}, 3));
  fx.Seconds(0.5f);
  EXPECT_FALSE(Entered());
  EXPECT_FLOAT_EQ(Character::RunSpeed(), 5.5f);

  man("First").Run();
  ASSERT_TRUE(Until([&] { return Entered(); }, 2));
  EXPECT_EQ(FinishGateHps(), (std::vector<float>{78, 93, 108}));
  EXPECT_FLOAT_EQ(Character::RunSpeed(), 5.5f * 1.35f);
  EXPECT_FALSE(TouchMansSpawner::Interactable());
  int ghostLayer = puff::LayerMask::NameToLayer("ManAfterFinish");
  // Second has never run, so the layer change reaches men who merely stand on the track.
  EXPECT_EQ(man("Second").gameObject().layer(), ghostLayer);

  // A man on the "Man" layer entering later changes nothing.
  Character::SetRunSpeed(4);
  auto men = fx.env.engine->assets().Load<puff::Template>("Man");
  fx.world().Instantiate(*men, {1.5f, 0, 149}).GetComponent<Character>()->Run();
  fx.Seconds(0.3f);
  EXPECT_FLOAT_EQ(Character::RunSpeed(), 4);
}

TEST_F(FinishTest, MenAHundredOrMoreAwayAreLeftOutAndTheRestGathered) {
  // Only z 60 and z 60.1 test the limit: the first man goes and the second stays. The dropped men
  // carry large masses, so counting one of them by mistake would change the sum checked at the
  // end.
  Start(PlacedMan("Entrant", "Man", {0, 0, 148}, 3) + ",\n" +
        PlacedMan("AtHundred", "Man", {-2, 0, 60}, 50) + ",\n" +
        PlacedMan("JustInside", "Man", {2, 0, 60.1f}, 4) + ",\n" +
        PlacedMan("FarA", "Man", {-2, 0, 20}, 60) + ",\n" +
        PlacedMan("FarB", "Man", {2, 0, 10}, 70));
  man("Entrant").Run();
  ASSERT_TRUE(Until([&] { return Entered(); }, 2));
  fx.Frames(1);
  EXPECT_FALSE(fx.Exists("AtHundred"));
  EXPECT_FALSE(fx.Exists("FarA"));
  EXPECT_FALSE(fx.Exists("FarB"));
  ASSERT_TRUE(fx.Exists("JustInside"));
  int ghostLayer = puff::LayerMask::NameToLayer("ManAfterFinish");
  EXPECT_EQ(man("JustInside").gameObject().layer(), ghostLayer);
  // He stands at x 2, yet faces straight along the track and not at an angle towards the middle.
  EXPECT_NEAR(man("JustInside").transform().forward().x, 0, 0.05f);
  EXPECT_EQ(finishMan().gameObject().layer(), 0);

  // The finish man gathers the kept men's masses, never his own.
  ASSERT_TRUE(Until([&] { return !fx.Exists("Entrant"); }, 3));
  // Entrant 3 plus JustInside 4. The masses 50, 60 and 70 of the dropped men are not in it.
  EXPECT_EQ(fx.log.Count("7"), 1);
}

TEST_F(FinishTest, TheFinishManGrowsAtOnceButWaitsForEveryGatheredMan) {
  Start(PlacedMan("Entrant", "Man", {0, 0, 148}, 3) + ",\n" +
        PlacedMan("Late", "Man", {2, 0, 130}, 9));
  man("Entrant").Run();
  ASSERT_TRUE(Until([&] { return !fx.Exists("Entrant"); }, 3));
  EXPECT_FLOAT_EQ(Character::RunSpeed(), 6);
  fx.Seconds(1.05f);
  // 3 + 9 = 12 already, although Late still stands at z 130.
  EXPECT_FLOAT_EQ(finishMan().CurrentMass(), 12);
  EXPECT_NEAR(finishMan().transform().localScale().x, 1.3f * 2.2f, 1e-4);

  // About five seconds after Entrant's arrival the finish man still stands, so waiting alone does
  // not release him.
  fx.Seconds(4);
  EXPECT_FALSE(finishMan().IsRunning());
  man("Late").Run();
  ASSERT_TRUE(Until([&] { return !fx.Exists("Late"); }, 5));
  // Brackets the delay after the last arrival: he still stands at 1.8 seconds and runs by 1.9.
  fx.Seconds(1.8f);
  EXPECT_FALSE(finishMan().IsRunning());
  fx.Seconds(0.1f);
  EXPECT_TRUE(finishMan().IsRunning());
  // Late's 9 was counted at the start, so his arrival must not raise the mass to 21.
  EXPECT_FLOAT_EQ(finishMan().CurrentMass(), 12);
}

// Gathered men who can never arrive do not keep the finish man waiting.
struct LostManCase {
  const char* name;
  enum class Loss { Dies, FallsOff, Stuck } loss;
};

// FinishTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LostGatheredManTest : public FinishTest, public ::testing::WithParamInterface<LostManCase> {};

TEST_P(LostGatheredManTest, TheFinishManStillSetsOff) {
  using Loss = LostManCase::Loss;
  // A wall across the track holds the straggler back for good.
  std::string wall = GetParam().loss == Loss::Stuck
                         ? R"({"name": "Wall", "layer": "Environment", "position": [0, 1.5, 134],
                               "components": [{"type": "BoxCollider", "size": [12, 3, 0.5]}]},)"
                         : "";
  // The wall spans z 133.75 to 134.25, between Straggler at 130 and Entrant at 148, so it stops
  // just the one.
  Start(wall + PlacedMan("Entrant", "Man", {0, 0, 148}, 3) + ",\n" +
        PlacedMan("Straggler", "Man", {2, 0, 130}, 9));
  man("Entrant").Run();
  ASSERT_TRUE(Until([&] { return !fx.Exists("Entrant"); }, 3));
  fx.Seconds(0.5f);
  // Shows that he is waiting for Straggler, so that setting off later can be put down to the loss.
  EXPECT_FALSE(finishMan().IsRunning());
  if (GetParam().loss == Loss::Dies) man("Straggler").GetComponent<CharacterDeath>()->Death();
  if (GetParam().loss == Loss::FallsOff) man("Straggler").transform().SetPosition({12, -20, 130});
  if (GetParam().loss == Loss::Stuck) man("Straggler").Run();
  EXPECT_TRUE(Until([&] { return finishMan().IsRunning(); }, 6));
}

INSTANTIATE_TEST_SUITE_P(Cases, LostGatheredManTest,
                         ::testing::Values(LostManCase{"Dies", LostManCase::Loss::Dies},
                                           LostManCase{"FallsOff", LostManCase::Loss::FallsOff},
                                           LostManCase{"Stuck", LostManCase::Loss::Stuck}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(FinishTest, WithNoManToGatherTheFinishManSetsOffAlone) {
  Start(PlacedMan("Entrant", "Man", {0, 0, 148}, 3));
  man("Entrant").Run();
  ASSERT_TRUE(Until([&] { return Entered(); }, 2));
  // Entrant dies after the entry but before he is gathered, which leaves nobody to wait for.
  man("Entrant").GetComponent<CharacterDeath>()->Death();
  EXPECT_TRUE(Until([&] { return finishMan().IsRunning(); }, 3));
}

}  // namespace
}  // namespace game::test
