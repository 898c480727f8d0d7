/*
 * Checks which level scene the scene manager loads on top of the main scene, when it sends a Start
 * event and what remains when a load fails. A test stores progress, calls Start, and lets Settle
 * run the frames that a load needs. NextLevel then stands for going on after a win, and ReloadGame
 * for a replay of the level in play. Results are read from the list of loaded scenes, the active
 * scene, the recorded events and the log. The main scene stays loaded throughout, so it comes
 * first in each list.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"

#include "game/flow/FlowFixture.h"

namespace game {
namespace {

using test::FlowFixture;
using Events = std::vector<std::string>;
using Names = std::vector<std::string>;

// Level indices 9 to 19 (levels 10 to 20) walk "Far8".."Far18"; from 20 on, a random pair.
const char* kGroups = R"([
  {"lowerRange": 9, "upperRange": 19, "randomSelection": false, "levels": [
    {"level": "Far0"}, {"level": "Far1"}, {"level": "Far2"}, {"level": "Far3"},
    {"level": "Far4"}, {"level": "Far5"}, {"level": "Far6"}, {"level": "Far7"},
    {"level": "Far8"}, {"level": "Far9"}, {"level": "Far10"}, {"level": "Far11"},
    {"level": "Far12"}, {"level": "Far13"}, {"level": "Far14"}, {"level": "Far15"},
    {"level": "Far16"}, {"level": "Far17"}, {"level": "Far18"}, {"level": "Far19"}]},
  {"lowerRange": 20, "upperRange": 99, "randomSelection": true, "levels": [
    {"level": "RandA"}, {"level": "RandB"}]}
])";

// Sets the raw keys before flow.Start(). The max must be no lower than the level, or the level is
// read as the max.
void StoreProgress(int level, int max) {
  puff::PlayerPrefs::SetInt("Level", level);
  puff::PlayerPrefs::SetInt("MaxLevelReached", max);
}

TEST(RSceneManagerTest, FirstStartLoadsLevel1OnTopOfTheMainScene) {
  FlowFixture flow;
  flow.Start();
  // One frame only: the load is under way, but the scene is not yet checked.
  flow.Frames(1);
  // The Start event goes out before the scene has loaded.
  EXPECT_EQ(flow.analytics.events, Events{"Start 1"});
  EXPECT_EQ(flow.analytics.initializeCalls, 2);
  flow.Settle();
  EXPECT_EQ(flow.LoadedScenes(), (Names{"FlowMain", "Level1"}));
  EXPECT_EQ(flow.ActiveScene(), "Level1");
  EXPECT_EQ(flow.manager().LoadedLevel(), "Level1");
  EXPECT_EQ(flow.manager().LevelEnumIndex(), 0);
  EXPECT_EQ(flow.log.Count("1_________1"), 1);
  EXPECT_EQ(flow.log.Count("next scene name: Level1"), 1);
  // Count compares whole messages: the "next scene name" line also contains "Level1" and is not
  // counted here.
  EXPECT_EQ(flow.log.Count("Level1"), 1);
  EXPECT_EQ(flow.log.Count("2_________1"), 1);
}

TEST(RSceneManagerTest, FixedScenesUpToLevel9ThenTheSelector) {
  struct Case {
    int level;
    const char* scene;
  };
  // Level 9 is the last with a fixed scene. Level 10 has index 9 and gets item 8 of the walked
  // group, and level 20 has index 19 and gets item 18.
  for (Case c : {Case{9, "Level9"}, Case{10, "Far8"}, Case{20, "Far18"}}) {
    FlowFixture flow("", kGroups);
    flow.AddLevelScene(c.scene);
    // A max of 30 keeps the cap on reading away from the levels tested.
    StoreProgress(c.level, 30);
    flow.Start();
    flow.Settle();
    EXPECT_EQ(flow.ActiveScene(), c.scene) << "level " << c.level;
    EXPECT_EQ(flow.manager().LevelEnumIndex(), c.level - 1);
  }
}

TEST(RSceneManagerTest, NextLevelAfterAWinReplacesTheLevelScene) {
  FlowFixture flow;
  StoreProgress(3, 3);
  flow.Start();
  flow.Settle();
  flow.monitor().Win();
  flow.NextLevel();
  flow.Settle();
  EXPECT_EQ(flow.LoadedScenes(), (Names{"FlowMain", "Level4"}));
  EXPECT_EQ(flow.ActiveScene(), "Level4");
  // NextLevel resets the monitor before it loads, so the new level does not begin as already won.
  EXPECT_FALSE(flow.monitor().IsGameEnded());
  EXPECT_EQ(flow.analytics.events, (Events{"Start 3", "Complete 3", "Start 4"}));
}

TEST(RSceneManagerTest, RestartReplaysTheSameSceneAfreshWithoutAStartEvent) {
  FlowFixture flow("", kGroups);
  flow.AddLevelScene("Far10");
  // Level 12 has index 11, which the walked group turns into Far10.
  StoreProgress(12, 12);
  flow.Start();
  flow.Settle();
  // Both copies of the scene have a root of this name, so a lookup by name cannot tell them apart.
  // The Ref follows the old object and turns false once it is destroyed, which proves a real
  // reload.
  puff::Ref<puff::GameObject> oldRoot(flow.env.world().Find("Far10Root"));
  for (int attempt = 0; attempt < 3; ++attempt) {
    flow.monitor().Fail();
    flow.manager().ReloadGame();
    flow.Settle();
    EXPECT_FALSE(flow.monitor().IsGameEnded()) << "the wait resets the monitor";
  }
  EXPECT_FALSE(oldRoot);
  EXPECT_NE(flow.env.world().Find("Far10Root"), nullptr);
  EXPECT_EQ(flow.LoadedScenes(), (Names{"FlowMain", "Far10"}));
  EXPECT_EQ(flow.ActiveScene(), "Far10");
  EXPECT_EQ(flow.analytics.events, (Events{"Start 12", "Fail 12", "Fail 12", "Fail 12"}));
}

TEST(RSceneManagerTest, NoLoadWhenSwitchedOff) {
  FlowFixture flow(R"(, "_LOAD_LEVEL": false)");
  flow.Start();
  flow.Settle();
  EXPECT_EQ(flow.LoadedScenes(), Names{"FlowMain"});
  EXPECT_TRUE(flow.analytics.events.empty());
}

TEST(RSceneManagerTest, DebugStartLevelOverwritesTheProgress) {
  FlowFixture flow(R"(, "_DEBUG": true, "_debugLevel": 5)");
  flow.Start();
  flow.Settle();
  // Nothing was stored before, so both values come from the debug field. The max has to rise along
  // with the level, or the level would be read as 1.
  EXPECT_EQ(puff::PlayerPrefs::GetInt("Level"), 5);
  EXPECT_EQ(puff::PlayerPrefs::GetInt("MaxLevelReached"), 5);
  EXPECT_EQ(flow.ActiveScene(), "Level5");
}

TEST(RSceneManagerTest, AMissingSceneIsReportedAndTheCurrentLevelStays) {
  FlowFixture flow("", kGroups);
  flow.AddLevelScene("Far17");
  StoreProgress(19, 30);  // Far17
  flow.Start();
  flow.Settle();
  flow.monitor().Win();  // level 20 is Far18, which the build lacks
  flow.NextLevel();
  flow.Settle();
  EXPECT_EQ(flow.ActiveScene(), "Far17");
  EXPECT_EQ(flow.LoadedScenes(), (Names{"FlowMain", "Far17"}));
  ASSERT_EQ(flow.log.Errors().size(), 1u);
  // The error names the scene the group asked for. The win stays recorded, but no Start goes out
  // for level 20, which never began.
  EXPECT_NE(flow.log.Errors()[0].find("\"Far18\""), std::string::npos);
  EXPECT_EQ(flow.analytics.events, (Events{"Start 19", "Complete 19"}));
}

// A next level whose file is broken: the level in play stays, no Start goes out, the error names
// the file and the place, and a retry replays the level that loaded.
TEST(RSceneManagerTest, ABrokenNextSceneLeavesTheLevelInPlay) {
  FlowFixture flow;
  // The file exists and is valid JSON, but the name is a number, so the failure comes while the
  // objects are read and not while the file is looked up.
  flow.env.WriteAsset("scenes/Level2.json", R"({"objects": [{"name": 7}]})");
  flow.Start();
  flow.Settle();
  puff::Ref<puff::GameObject> level1(flow.env.world().Find("Level1Root"));
  flow.monitor().Win();
  flow.NextLevel();
  flow.Settle();
  // The old level may be removed only after the new one has loaded; the other order would leave
  // the player with no level at all.
  EXPECT_TRUE(level1) << "the level in play was not taken away";
  EXPECT_EQ(flow.LoadedScenes(), (Names{"FlowMain", "Level1"}));
  EXPECT_EQ(flow.ActiveScene(), "Level1");
  EXPECT_EQ(flow.analytics.events, (Events{"Start 1", "Complete 1"}));
  std::vector<std::string> errors = flow.log.Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("Level2.json: /objects/0/name"), std::string::npos) << errors[0];

  // The stored level is already 2, but a replay goes by the scene that is loaded, so Level1 comes
  // back and Level2 is not tried again.
  flow.manager().ReloadGame();
  flow.Settle();
  EXPECT_FALSE(level1) << "replayed afresh";
  EXPECT_EQ(flow.LoadedScenes(), (Names{"FlowMain", "Level1"}));
  EXPECT_EQ(flow.ActiveScene(), "Level1");
  EXPECT_EQ(flow.analytics.events, (Events{"Start 1", "Complete 1"}));
}

// The scene manager's first frame comes before the selector's (it lies first in the scene):
// a start at level 10 still draws by weight, so the seed decides the scene.
TEST(RSceneManagerTest, TheFirstDrawIsByWeightWhateverTheOrderOfFirstFrames) {
  const char* groups = R"([{"lowerRange": 9, "upperRange": 19, "randomSelection": true,
    "levels": [{"level": "RandA"}, {"level": "RandB"}, {"level": "RandC"}]}])";
  std::set<std::string> drawn;
  // If the weights were still 0 at this draw, the sum and the draw would be 0 as well and the
  // first item would win for each seed. The set would then hold a single name.
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    FlowFixture flow("", groups);
    for (const char* name : {"RandA", "RandB", "RandC"}) flow.AddLevelScene(name);
    StoreProgress(10, 10);
    puff::Random::InitState(seed);
    flow.Start();
    flow.Settle();
    drawn.insert(flow.ActiveScene());
  }
  EXPECT_GT(drawn.size(), 1u);
}

// The level scenes here draw nothing: the first number after a level has come in is the first
// of its stream.
TEST(RSceneManagerTest, ANewLevelDrawsAfreshAndAReplayGoesOnWithTheStream) {
  float level2First;
  {
    FlowFixture flow;
    StoreProgress(2, 2);
    flow.Start();
    flow.Settle();
    level2First = puff::Random::Value();
  }
  FlowFixture flow;
  flow.Start();
  flow.Settle();
  // Moves the stream on by five numbers, so the match below can't come from a stream that was
  // simply left alone.
  for (int i = 0; i < 5; ++i) puff::Random::Value();  // what level 1 drew in play
  flow.monitor().Win();
  flow.NextLevel();
  flow.Settle();
  ASSERT_EQ(flow.ActiveScene(), "Level2");
  // This draw uses up the first number of level 2, so the replay has to go on behind it.
  EXPECT_EQ(puff::Random::Value(), level2First) << "after level 1 as when played first";

  flow.monitor().Fail();
  flow.manager().ReloadGame();
  flow.Settle();
  ASSERT_EQ(flow.ActiveScene(), "Level2");
  EXPECT_NE(puff::Random::Value(), level2First) << "the replay is not the same game again";
}

TEST(RSceneManagerTest, ARunStartedWhileOneWaitsIsRefused) {
  FlowFixture flow;
  flow.Start();
  flow.Settle();
  flow.monitor().Win();
  flow.NextLevel();
  // No frame runs between these calls, so the first load is still waiting when the second load and
  // the replay are asked for. Each is turned down with its own message and nothing is put off
  // until later: one Start 2 is sent and Level2 is loaded once.
  flow.NextLevel();
  flow.manager().ReloadGame();
  flow.Settle();
  EXPECT_EQ(flow.log.Count("level load refused: \"Level2\" is still loading"), 1);
  EXPECT_EQ(flow.log.Count("level replay refused: \"Level2\" is still loading"), 1);
  EXPECT_EQ(flow.LoadedScenes(), (Names{"FlowMain", "Level2"}));
  EXPECT_EQ(flow.analytics.events, (Events{"Start 1", "Complete 1", "Start 2"}));
}

TEST(RSceneManagerTest, AChosenFirstLevelIsPlayedOnceThenTheStoredLevelRules) {
  FlowFixture flow;
  flow.AddLevelScene("Sandbox");
  // Set before the main scene starts, because the choice applies to the first load.
  RSceneManager::PlayFirst("Sandbox");
  StoreProgress(2, 2);
  flow.Start();
  flow.Settle();
  EXPECT_EQ(flow.ActiveScene(), "Sandbox");
  flow.monitor().Win();
  flow.NextLevel();
  flow.Settle();
  EXPECT_EQ(flow.LoadedScenes(), (Names{"FlowMain", "Level3"}));
  // The stored level 2 names the events while Sandbox is played. Winning raises it to 3, so the
  // next scene is Level3 and Level2 is passed over.
  EXPECT_EQ(flow.analytics.events, (Events{"Start 2", "Complete 2", "Start 3"}));
}

}  // namespace
}  // namespace game
