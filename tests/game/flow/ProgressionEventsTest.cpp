/*
 * Follows the progression events through whole games: Start when a level is loaded, Complete on a
 * win, Fail on a loss. The first tests use the recording client of FlowFixture and compare its
 * list; the restart tests use the real client and read the queue file from the data folder. Settle
 * has to follow each load, since a level comes in over several frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/analytics/GameAnalytics.h"
#include "engine/core/CaptureSink.h"
#include "engine/core/IntMapFile.h"
#include "engine/core/PlayerPrefs.h"
#include "game/flow/AmplitudeWrapper.h"
#include "game/flow/FlowFixture.h"
#include "support/QueuedEvents.h"

namespace game {
namespace {

using puff::test::QueuedProgression;

using test::FlowFixture;
using Events = std::vector<std::string>;

TEST(ProgressionEventsTest, FreshInstallFirstLevelWon) {
  FlowFixture flow;
  flow.Start();
  flow.Settle();
  flow.monitor().Win();
  flow.NextLevel();
  flow.Settle();
  EXPECT_EQ(flow.analytics.events, (Events{"Start 1", "Complete 1", "Start 2"}));
  // Loading the second level adds one call to the two that the first start makes.
  EXPECT_EQ(flow.analytics.initializeCalls, 3);
}

TEST(ProgressionEventsTest, ThreeFailsWithRestartsStartOnce) {
  FlowFixture flow;
  puff::PlayerPrefs::SetInt("Level", 4);
  puff::PlayerPrefs::SetInt("MaxLevelReached", 4);
  flow.Start();
  flow.Settle();
  // Each round ends the level and replays it; the replay clears the ended flag, so the next Fail
  // counts again, but it sends no new Start.
  for (int i = 0; i < 3; ++i) {
    flow.monitor().Fail();
    flow.manager().ReloadGame();
    flow.Settle();
  }
  EXPECT_EQ(flow.analytics.events, (Events{"Start 4", "Fail 4", "Fail 4", "Fail 4"}));
}

TEST(ProgressionEventsTest, AFailAfterAWinSendsNothing) {
  FlowFixture flow;
  flow.Start();
  flow.Settle();
  flow.monitor().Win();
  flow.monitor().Fail();
  EXPECT_EQ(flow.analytics.events, (Events{"Start 1", "Complete 1"}));
}

// The real client and the stored settings, over two runs on one data folder.
TEST(ProgressionEventsTest, ProgressAndQueuedEventsSurviveARestart) {
  std::filesystem::path data = puff::test::MakeTempFolder("puff-data");
  auto writeScenes = [](puff::test::TestEngine& env) {
    env.WriteAsset("scenes/Run.json", R"({"objects": [
      {"name": "Monitor", "components": [{"type": "GameMonitor"}]},
      {"name": "Scenes", "components": [{"type": "RSceneManager"}]}]})");
    for (const char* level : {"Level1", "Level2"})
      env.WriteAsset(std::string("scenes/") + level + ".json", R"({"objects": []})");
  };
  {
    puff::test::TestEngine env({.dataDir = data});
    writeScenes(env);
    env.world().LoadSceneNow("Run");
    env.Frames(3);
    // The same steps as FlowFixture::NextLevel: clear the flags, then start the load routine,
    // which reads the level the win has just stored.
    GameMonitor::Instance()->Win();
    GameMonitor::Instance()->Reload();
    RSceneManager::Instance()->StartCoroutine(RSceneManager::Instance()->LoadAppropriateScene());
    env.Frames(3);
    EXPECT_EQ(env.world().GetActiveScene()->name(), "Level2");
  }
  // Read after the first engine has closed, so this is what a finished run leaves on disk.
  EXPECT_EQ(QueuedProgression(data), (Events{"Start 1", "Complete 1", "Start 2"}));
  puff::test::TestEngine env({.dataDir = data});
  writeScenes(env);
  env.world().LoadSceneNow("Run");
  env.Frames(3);
  EXPECT_EQ(env.world().GetActiveScene()->name(), "Level2");
  // Flush brings the queue file up to date while the second engine is still running.
  static_cast<puff::GameAnalytics&>(env.engine->Installed<puff::AnalyticsClient>()).Flush();
  // The second "Start 2" comes from the second run, which begins level 2 again; the earlier events
  // are kept.
  EXPECT_EQ(QueuedProgression(data), (Events{"Start 1", "Complete 1", "Start 2", "Start 2"}));
}

// A kill at any moment after the Complete reaches the queue file must find the win stored.
TEST(ProgressionEventsTest, AQueuedCompleteMeansTheWinIsStored) {
  std::filesystem::path data = puff::test::MakeTempFolder("puff-data");
  puff::test::TestEngine env({.dataDir = data});
  env.WriteAsset("scenes/Run.json", R"({"objects": [
    {"name": "Monitor", "components": [{"type": "GameMonitor"}]},
    {"name": "Scenes", "components": [{"type": "RSceneManager"}]}]})");
  env.WriteAsset("scenes/Level1.json", R"({"objects": []})");
  env.world().LoadSceneNow("Run");
  env.Frames(3);
  GameMonitor::Instance()->Win();
  // No frame runs meanwhile: the files are watched as a kill would leave them.
  bool queued = false;
  // Polls for at most 5000 rounds with a pause of a millisecond, since the queue file is written
  // while the test thread does nothing but wait.
  for (int i = 0; i < 5000 && !queued; ++i) {
    Events events = QueuedProgression(data);
    queued = std::find(events.begin(), events.end(), "Complete 1") != events.end();
    if (!queued) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    puff::IntMap stored;
    // With no settings file the map stays empty and the two checks below fail, as they should when
    // Complete is on disk before the win.
    if (std::filesystem::exists(data / "settings.json"))
      stored = puff::ReadIntMapFile(data / "settings.json");
    EXPECT_EQ(stored["Level"], 2);
    EXPECT_EQ(stored["MaxLevelReached"], 2);
  }
  // Without this, a Complete that never arrives would skip the checks above and let the test pass.
  EXPECT_TRUE(queued);
}

TEST(AmplitudeWrapperTest, TrackWritesOneLogLine) {
  puff::CaptureSink log;
  AmplitudeWrapper::Track(AmplitudeWrapper::TrackID::LevelBegins, 3);
  EXPECT_EQ(log.Count("TrackEvent: <b>LevelBegins</b> (3)"), 1);
}

}  // namespace
}  // namespace game
