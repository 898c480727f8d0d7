// Presses meant for the interface, played through the real app: they never reach the spawner.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "support/RunApp.h"
#include "support/TestEngine.h"

namespace {

using puff::test::AppRun;
using puff::test::LastLine;
using puff::test::RunApp;

// A point on Level1's first spawn zone, near its front edge: on screen below where the menus
// open, so only the backdrop lies over it.
std::string ZonePoint() {
  puff::EngineConfig config;
  config.assetsDir = std::filesystem::path(PUFF_SOURCE_DIR) / "assets";
  puff::test::TestEngine env(config);
  env.world().LoadSceneNow("Level1");
  env.Frames(180);  // the camera has arrived
  puff::Vec3 zone = puff::Camera::main()->WorldToScreenPoint({0, 0.05f, 0.5f});
  return std::to_string(zone.x) + " " + std::to_string(zone.y);
}

struct PressCase {
  const char* name;
  std::string script;  // "ZONE" stands for a point on the spawn zone
  int touches;
};

std::string WithZone(std::string script, const std::string& zone) {
  for (auto at = script.find("ZONE"); at != std::string::npos; at = script.find("ZONE"))
    script.replace(at, 4, zone);
  return script;
}

TEST(InterfacePressTest, OnlyPressesOnTheTrackSpendTouches) {
  const std::vector<PressCase> cases{
      {"a tap on the spawn zone", "3.0 down ZONE\n3.1 up\n", 1},
      {"pause and resume", "0.5 button PauseButton\n1.5 button ResumeButton\n", 0},
      {"taps on the backdrop while paused", "3.0 button PauseButton\n3.5 down ZONE\n3.6 up\n4.0 down ZONE\n4.0 up\n",
       0},
      {"a tap after resuming", "1.0 button PauseButton\n1.5 button ResumeButton\n3.0 down ZONE\n3.1 up\n",
       1},
      {"a press held on the pause button",
       "3.0 down 52 838\n3.5 up\n4.0 button ResumeButton\n", 0},
  };
  std::string zone = ZonePoint();
  for (const PressCase& c : cases) {
    auto data = puff::test::MakeTempFolder("puff-press");
    puff::test::WriteFile(data / "input.txt", WithZone(c.script, zone));
    AppRun run = RunApp("--headless --level Level1 --seconds 5 --data-dir " + data.string() +
                        " --input " + (data / "input.txt").string());
    ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
    std::string summary = LastLine(run.output);
    std::string want = "touches=" + std::to_string(c.touches) + " men=" + std::to_string(c.touches);
    EXPECT_THAT(summary, testing::HasSubstr(want)) << c.name;
  }
}

}  // namespace
