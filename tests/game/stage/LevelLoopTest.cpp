#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StageScene.h"
#include "engine/core/Contract.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMonitor.h"
#include "game/flow/RSceneManager.h"
#include "game/hazards/CharacterDeath.h"
#include "game/stage/Character.h"
#include "game/stage/Gate.h"
#include "game/stage/LevelLoop.h"
#include "game/stage/TouchMansSpawner.h"

namespace game::test {
namespace {

constexpr puff::Vec3 kZone1{0, 0, 3};
constexpr puff::Vec3 kZone2{0, 0, 43};

class LevelLoopTest : public ::testing::Test {
 protected:
  void Start(const StageSetup& setup) {
    fx.Load("Stages", StageScene(setup));
    fx.Frames(1);
  }
  // The level as the game plays it: under the main scene, with its HUD.
  void StartUnderMain(const StageSetup& setup) {
    fx.env.WriteAsset("scenes/Stages.json", "{\"objects\": [" + StageScene(setup) + "]}");
    RSceneManager::PlayFirst("Stages");
    fx.world().LoadSceneNow("Main");
    ASSERT_TRUE(Until([] { return LevelLoop::Instance() != nullptr; }));
    fx.Frames(1);
  }
  std::string HudTouches() { return fx.Object("TouchesText")->GetComponent<puff::Text>()->text(); }
  TouchMansSpawner& spawner() { return fx.Get<TouchMansSpawner>("Spawner"); }
  // A man released the moment he is made: the lightest man there is.
  void Tap(puff::Vec3 at) {
    fx.PressAt(at);
    fx.Release();
    fx.Frames(1);
  }
  // Runs frames until `done` holds, for at most `seconds`.
  template <class Done>
  bool Until(Done done, float seconds = 10) {
    for (int i = 0; i < seconds * 60 && !done(); ++i) fx.Frames(1);
    return done();
  }
  bool StageActive(int n) {
    Stage* stage = LevelLoop::Instance()->CurrentActiveStage();
    return stage && stage->gameObject().name() == "Stage" + std::to_string(n);
  }

  LevelFixture fx;
};

TEST_F(LevelLoopTest, TouchesAreTheSumOfTheAllowancesOfTheStagesReached) {
  StartUnderMain({.touches1 = 3, .touches2 = 4, .gate1Hp = 2});
  EXPECT_EQ(spawner().MaxTouches(), 3);
  EXPECT_EQ(HudTouches(), "3");
  Tap(kZone1);
  fx.Seconds(0.3f);
  Tap(kZone1);
  EXPECT_EQ(spawner().MaxTouches(), 1);
  EXPECT_EQ(HudTouches(), "1");
  ASSERT_TRUE(Until([&] { return StageActive(2); }));
  EXPECT_EQ(spawner().MaxTouches(), 7);
  EXPECT_EQ(HudTouches(), "7");
}

TEST_F(LevelLoopTest, SpawningWaitsForTheCameraOnLaterStagesOnly) {
  Start({.gate1Hp = 1});
  // The first stage's camera move has just begun, and the press counts.
  Tap(kZone1);
  EXPECT_EQ(spawner().MaxTouches(), 2);
  ASSERT_TRUE(Until([&] { return StageActive(2); }));
  EXPECT_FALSE(TouchMansSpawner::Interactable());
  EXPECT_FALSE(fx.Object("Wall2")->activeSelf());
  Tap(kZone2);
  EXPECT_EQ(spawner().MaxTouches(), 7);

  fx.Seconds(2.5f);
  EXPECT_TRUE(TouchMansSpawner::Interactable());
  EXPECT_TRUE(fx.Object("Wall2")->activeSelf());
  EXPECT_NEAR(fx.world().Find("Camera")->transform().position().z, 31, 1e-3);
  Tap(kZone2);
  EXPECT_EQ(spawner().MaxTouches(), 6);
}

TEST_F(LevelLoopTest, CompletingTheLastStageStopsSpawningAndLeavesTheCamera) {
  Start({.gate1Hp = 1, .gate2Hp = 1});
  Tap(kZone1);
  ASSERT_TRUE(Until([&] { return StageActive(2); }));
  fx.Seconds(2.6f);
  puff::Vec3 camera = fx.world().Find("Camera")->transform().position();
  Tap(kZone2);
  ASSERT_TRUE(Until([&] { return !fx.Exists("Gate2"); }));

  EXPECT_FALSE(TouchMansSpawner::Interactable());
  EXPECT_FALSE(fx.Exists("ActiveEnemy"));
  EXPECT_TRUE(fx.Exists("HiddenEnemy"));
  EXPECT_EQ(LevelLoop::Instance()->StagesCleared(), 2);
  fx.Seconds(3);
  EXPECT_EQ(fx.world().Find("Camera")->transform().position(), camera);

  // Beyond the last stage, advancing only opens the finish.
  EXPECT_TRUE(fx.Object("FinishBlock")->activeSelf());
  LevelLoop::Instance()->GoToNextStage();
  EXPECT_FALSE(fx.Object("FinishBlock")->activeSelf());
  EXPECT_FALSE(TouchMansSpawner::Interactable());
}

TEST_F(LevelLoopTest, ALastGateBrokenWhileTheCameraMovesInLeavesSpawningOff) {
  Start({.gate1Hp = 1, .gate2Hp = 1});
  Tap(kZone1);
  ASSERT_TRUE(Until([&] { return StageActive(2); }));
  Character* man = nullptr;
  for (Character* c : fx.world().FindObjectsOfType<Character>())
    if (!c->IsFinishMan()) man = c;
  ASSERT_NE(man, nullptr);
  LevelLoop::Instance()->CurrentActiveStage()->MainGate()->Push(5, *man);
  ASSERT_TRUE(Until([&] { return !fx.Exists("Gate2"); }, 2));
  fx.Seconds(2);  // the camera arrives at the stage that is already done
  EXPECT_TRUE(fx.Object("Wall2")->activeSelf());
  EXPECT_FALSE(TouchMansSpawner::Interactable());
  int touches = spawner().MaxTouches();
  Tap(kZone2);
  EXPECT_EQ(spawner().MaxTouches(), touches);
}

// A level set up without what its stages need stops play with the object and the missing piece
// named, before or at the stage that needs it, instead of dereferencing nothing.
TEST(LevelLoopContractTest, AMissingReferenceIsNamedWithItsFix) {
  struct Case {
    std::string from, to;  // a change to the level's wiring
    const char* message;
  };
  const Case cases[] = {
      {R"("stage2"])", "null]",
       "LevelLoop on \"LevelLoop\" needs a Stage in every entry of _stages"},
      {R"("_camera": "camera", "_spawner")", R"("_spawner")",
       "LevelLoop on \"LevelLoop\" needs a _camera"},
      {R"(, "_spawner": "spawner")", "", "LevelLoop on \"LevelLoop\" needs a _spawner"},
      {R"("_blockSpawnPlane": "block1",)", "", "Stage on \"Stage1\" needs a _blockSpawnPlane"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::string scene = StageScene({});
    std::size_t at = scene.find(c.from);
    ASSERT_NE(at, std::string::npos);
    scene.replace(at, c.from.size(), c.to);
    LevelFixture fx;
    try {
      fx.Load("Stages", scene);
      fx.Frames(1);
      FAIL() << "the level started without a word";
    } catch (const puff::ContractError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
    }
  }
}

// A man wedged against scenery neither pushes nor dies: once he has come no closer for 3 s he
// counts as spent, and with no touch left the level is lost.
TEST(WedgedManTest, CountsAsSpentOnceHeComesNoCloser) {
  struct Case {
    const char* name;
    int touches;
    bool fails;
  };
  for (Case c : {Case{"no touch left", 1, true}, Case{"a touch left", 2, false}}) {
    LevelFixture level;
    level.Load("Wedged", StageScene({.touches1 = c.touches}) + R"(,
      {"name": "Wedge", "layer": "Environment", "position": [0, 1.5, 7.5],
       "components": [{"type": "BoxCollider", "size": [8, 3, 1], "friction": 0}]})");
    level.Frames(1);
    level.PressAt(kZone1);
    level.Release();
    level.Seconds(2.5f);
    EXPECT_FALSE(GameMonitor::Instance()->IsGameEnded()) << c.name << ": he was still coming";
    level.Seconds(5);
    EXPECT_EQ(GameMonitor::Instance()->IsGameEnded(), c.fails) << c.name;
  }
}

// A death ends the level exactly when it can no longer be won.
struct DeathCase {
  const char* name;
  int spareTouches;
  int pushers;  // men pushing the main gate before the death
  int runners;  // men running when the death comes
  float gateHp;
  bool fails;
};

class LoseOnDeathTest : public LevelLoopTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(LoseOnDeathTest, FailsOnlyWhenTheLevelCanNoLongerBeWon) {
  const DeathCase& c = GetParam();
  Start({.touches1 = c.spareTouches + c.pushers + c.runners + 1, .gate1Hp = c.gateHp});
  for (int i = 0; i < c.pushers; ++i) {
    Tap(kZone1 + puff::Vec3{-2.0f + 2 * i, 0, 0});
    fx.Seconds(0.2f);
  }
  ASSERT_TRUE(Until([&] {
    int pushing = 0;
    for (Character* man : fx.world().FindObjectsOfType<Character>()) pushing += man->IsPushing();
    return pushing == c.pushers;
  }));
  for (int i = 0; i < c.runners; ++i) Tap(kZone1 + puff::Vec3{2, 0, 0});
  fx.PressAt(kZone1);  // the victim, still held
  fx.Frames(2);
  Character* victim = nullptr;
  for (Character* man : fx.world().FindObjectsOfType<Character>())
    if (man->IsPuffing()) victim = man;
  ASSERT_NE(victim, nullptr);

  victim->GetComponent<CharacterDeath>()->Death();
  fx.Frames(1);
  EXPECT_EQ(GameMonitor::Instance()->IsGameEnded(), c.fails);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoseOnDeathTest,
    ::testing::Values(DeathCase{"TouchesLeft", 1, 0, 0, 30, false},
                      DeathCase{"AnotherManRuns", 0, 0, 1, 30, false},
                      DeathCase{"PushersCannotBreakTheGate", 0, 1, 0, 30, true},
                      DeathCase{"PushersWillBreakTheGate", 0, 1, 0, 1, false},
                      DeathCase{"NobodyLeft", 0, 0, 0, 30, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace game::test
