/*
 * Runs the whole program headless for one second at a time and judges it from outside, by exit
 * code, last output line and the analytics queue left in the data folder. The asset and data
 * folders belong to the fixture, so runs within one test share progress and queued events while
 * each test starts with new folders.
 */
#include <gtest/gtest.h>

#include "support/QueuedEvents.h"
#include "support/RunApp.h"
#include "support/TestEngine.h"

namespace game {
namespace {

using puff::test::AppRun;
using puff::test::LastLine;
using puff::test::QueuedProgression;
using puff::test::RunApp;

// A main scene without an interface, three level scenes, and a script that wins at once.
class AppFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write("scenes/Main.json", R"({"objects": [
      {"name": "Monitor", "components": [{"type": "GameMonitor"}]},
      {"name": "Scenes", "components": [{"type": "RSceneManager"}]}]})");
    for (const char* level : {"Level1", "Level2", "Sandbox"})
      Write(std::string("scenes/") + level + ".json", R"({"objects": []})");
    // Presses W half a second in. The key wins the level just when the run is given --debug.
    Write("win.txt", "0.5 key W\n");
  }
  void Write(const std::string& path, const std::string& text) {
    puff::test::WriteFile(assets / path, text);
  }
  AppRun Run(const std::string& extra) {
    return RunApp("--headless --seconds 1 --assets " + assets.string() + " --data-dir " +
                  data.string() + " " + extra);
  }
  std::filesystem::path assets = puff::test::MakeTempFolder("puff-assets");
  std::filesystem::path data = puff::test::MakeTempFolder("puff-data");
};

TEST_F(AppFlowTest, ProgressAndQueuedEventsCarryOverToTheNextRun) {
  AppRun first = Run("--debug --input " + (assets / "win.txt").string());
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // The scene is still Level1 while the stored level is already 2: the win raises the progress,
  // but nothing here loads the next scene.
  EXPECT_EQ(LastLine(first.output),
            "summary: scene=Level1 seconds=1.000 level=2 max=2 diamonds=0 outcome=won stages=0/0 "
            "touches=0 men=0");
  EXPECT_EQ(QueuedProgression(data), (std::vector<std::string>{"Start 1", "Complete 1"}));

  AppRun second = Run("");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(LastLine(second.output).find("scene=Level2 seconds=1.000 level=2 max=2"),
            std::string::npos)
      << second.output;
  // The second run adds its Start behind the first run's events, which are still queued.
  EXPECT_EQ(QueuedProgression(data),
            (std::vector<std::string>{"Start 1", "Complete 1", "Start 2"}));
}

TEST_F(AppFlowTest, LevelOptionPlaysThatSceneFirst) {
  AppRun run = Run("--level Sandbox");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(LastLine(run.output).find("scene=Sandbox"), std::string::npos);
  // The event carries the stored level number, 1, and not the name of the chosen scene.
  EXPECT_EQ(QueuedProgression(data), std::vector<std::string>{"Start 1"});

  // The second name would lead back to the existing Sandbox file if it were joined to the scenes
  // folder, yet it is refused like a missing one.
  for (const char* bad : {"NoSuchLevel", "../scenes/Sandbox"}) {
    AppRun refused = Run(std::string("--level ") + bad);
    EXPECT_EQ(refused.exitCode, 2) << bad;
    EXPECT_NE(refused.output.find(std::string("error: --level ") + bad), std::string::npos)
        << refused.output;
  }
}

}  // namespace
}  // namespace game
