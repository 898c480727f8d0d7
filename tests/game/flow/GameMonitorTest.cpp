/*
 * Checks how the game monitor turns wins, fails, pauses and debug keys into flags, stored progress
 * and analytics events. Most tests switch off level loading in the scene manager, so no Start
 * event mixes with those the monitor sends. Progress has to be stored before flow.Start() where
 * the first frame is meant to see it, and one frame is run before the monitor is used.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "game/flow/FlowFixture.h"

namespace game {
namespace {

using test::FlowFixture;
using Events = std::vector<std::string>;

// Writes the raw keys. Reading caps the level at the highest one reached, so callers pass a max no
// lower than the level.
void StoreProgress(int level, int max) {
  puff::PlayerPrefs::SetInt("Level", level);
  puff::PlayerPrefs::SetInt("MaxLevelReached", max);
}

// A storedLevel of 0 means that nothing is stored and the defaults of 1 and 1 apply. The name
// becomes part of the test's name.
struct WinCase {
  const char* name;
  int storedLevel, storedMax, wins;
  int level, max;
  Events events;
};

class GameMonitorWinTest : public ::testing::TestWithParam<WinCase> {};

TEST_P(GameMonitorWinTest, EveryWinReportsTheLevelWonThenRaisesBothValues) {
  const WinCase& c = GetParam();
  // The text is spliced in after another JSON field, hence the leading comma.
  FlowFixture flow(R"(, "_LOAD_LEVEL": false)");
  if (c.storedLevel > 0) StoreProgress(c.storedLevel, c.storedMax);
  flow.Start();
  flow.Frames(1);
  // No level is loaded between the wins, yet each counts in full: the first reports level 1 and
  // stores 2, the second reports 2 and stores 3.
  for (int i = 0; i < c.wins; ++i) flow.monitor().Win();
  EXPECT_EQ(PlayerPrefsWrapper::Level(), c.level);
  EXPECT_EQ(PlayerPrefsWrapper::MaxLevelReached(), c.max);
  EXPECT_EQ(flow.analytics.events, c.events);
  EXPECT_TRUE(flow.monitor().IsGameEnded());
  EXPECT_TRUE(flow.monitor().IsGameWinned());
  EXPECT_EQ(flow.log.Count("WinCalled"), c.wins);
}

// In the replay case the highest level goes from 7 to 8 although the level won was 3: a win adds
// one to both values and does not compare them.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameMonitorWinTest,
    ::testing::Values(WinCase{"FreshInstall", 0, 0, 1, 2, 2, {"Complete 1"}},
                      WinCase{"TwoWinsInOneLevel", 0, 0, 2, 3, 3, {"Complete 1", "Complete 2"}},
                      WinCase{"ReplayBelowTheHighest", 3, 7, 1, 4, 8, {"Complete 3"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GameMonitorTest, FailOnlyUntilTheLevelHasEnded) {
  FlowFixture flow(R"(, "_LOAD_LEVEL": false)");
  flow.Start();
  flow.Frames(1);
  flow.monitor().Fail();
  // The level has already ended, so the second fail sends no event.
  flow.monitor().Fail();
  EXPECT_EQ(flow.analytics.events, Events{"Fail 1"});
  EXPECT_TRUE(flow.monitor().IsGameEnded());
  EXPECT_FALSE(flow.monitor().IsGameWinned());
  EXPECT_EQ(PlayerPrefsWrapper::MaxLevelReached(), 1);

  // A win after the fail is a full win; a fail after it changes nothing.
  flow.monitor().Win();
  flow.monitor().Fail();
  EXPECT_EQ(flow.analytics.events, (Events{"Fail 1", "Complete 1"}));
  EXPECT_TRUE(flow.monitor().IsGameWinned());
  EXPECT_EQ(PlayerPrefsWrapper::Level(), 2);
}

TEST(GameMonitorTest, PauseFreezesTimeAndReloadClearsTheFlagsButNotTheScale) {
  FlowFixture flow(R"(, "_LOAD_LEVEL": false)");
  flow.Start();
  flow.Frames(1);
  flow.monitor().Fail();
  flow.monitor().Pause();
  EXPECT_EQ(puff::Time::timeScale(), 0);
  float before = puff::Time::time();
  // Frames go on while the scale is 0, but game time must not move.
  flow.Frames(5);
  EXPECT_EQ(puff::Time::time(), before);
  flow.monitor().Reload();
  EXPECT_FALSE(flow.monitor().IsOnPause());
  EXPECT_FALSE(flow.monitor().IsGameEnded());
  // Reload clears the pause flag and leaves time frozen, so a caller that reloads out of a pause
  // needs UnPause as well.
  EXPECT_EQ(puff::Time::timeScale(), 0);
  flow.monitor().UnPause();
  EXPECT_EQ(puff::Time::timeScale(), 1);
  EXPECT_FALSE(flow.monitor().IsOnPause());
}

TEST(GameMonitorTest, FirstFrameRunsTheGameAgainAndLogsTheLevel) {
  FlowFixture flow(R"(, "_LOAD_LEVEL": false)");
  StoreProgress(3, 4);
  puff::Time::SetTimeScale(0);  // as left by the pause menu's way to the start menu
  flow.Start();
  flow.Frames(1);
  EXPECT_EQ(puff::Time::timeScale(), 1);
  EXPECT_EQ(flow.log.Count("CURRENT LEVEL: 3"), 1);
}

TEST(GameMonitorTest, DebugKeys) {
  FlowFixture flow(R"(, "_LOAD_LEVEL": false)");
  StoreProgress(4, 5);
  flow.Start();
  flow.Frames(1);
  // Each key would leave a trace if it worked: Space would set the level to 1, F would send a Fail
  // and W would send a Complete.
  for (puff::Key key : {puff::Key::Space, puff::Key::F, puff::Key::W}) {
    puff::Input::Inject({puff::InputEvent::Type::KeyDown, {}, key});
    flow.Frames(1);
  }
  EXPECT_EQ(PlayerPrefsWrapper::Level(), 4) << "no cheat key works for a player";
  EXPECT_TRUE(flow.analytics.events.empty());

  puff::ProjectSettings::Get().debug = true;
  puff::Input::Inject({puff::InputEvent::Type::KeyDown, {}, puff::Key::Space});
  flow.Frames(1);
  EXPECT_EQ(PlayerPrefsWrapper::Level(), 1);
  // Space resets the level alone; the highest level reached stays at 5.
  EXPECT_EQ(PlayerPrefsWrapper::MaxLevelReached(), 5);
  EXPECT_EQ(flow.log.Count("Level prefs reloaded, now current level is: 1"), 1);

  puff::Input::Inject({puff::InputEvent::Type::KeyDown, {}, puff::Key::F});
  flow.Frames(1);
  puff::Input::Inject({puff::InputEvent::Type::KeyDown, {}, puff::Key::W});
  flow.Frames(1);
  // Both events name level 1 because Space has just reset it, and W still wins after F has ended
  // the level.
  EXPECT_EQ(flow.analytics.events, (Events{"Fail 1", "Complete 1"}));
}

TEST(GameMonitorTest, ASecondMonitorRemovesItselfAndAGoneOneIsReplaced) {
  FlowFixture flow(R"(, "_LOAD_LEVEL": false)");
  flow.Start();
  GameMonitor* first = GameMonitor::Instance();
  auto& second = flow.env.world().CreateObject("Second");
  // The Ref turns false when its object is destroyed, so it can be tested afterwards where the
  // plain reference could not.
  puff::Ref<puff::GameObject> secondRef(&second);
  second.AddComponent<GameMonitor>();
  flow.Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(GameMonitor::Instance(), first);

  flow.env.world().Destroy(first->gameObject());
  flow.Frames(1);
  EXPECT_EQ(GameMonitor::Instance(), nullptr);
  // No frame runs in between: the new monitor takes the empty place as soon as it is added.
  auto& third = flow.env.world().CreateObject("Third").AddComponent<GameMonitor>();
  EXPECT_EQ(GameMonitor::Instance(), &third);
}

}  // namespace
}  // namespace game
