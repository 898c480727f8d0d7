// A broken next level, met through the real app and its buttons: the player keeps the level he
// was on and can play it again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/QueuedEvents.h"
#include "support/RunApp.h"
#include "support/TestEngine.h"

namespace {

using puff::test::AppRun;
using puff::test::LastLine;
using puff::test::QueuedProgression;
using puff::test::RunApp;
using testing::HasSubstr;

TEST(BrokenSceneTest, TheLevelInPlayStaysAndCanBeReplayed) {
  auto assets = puff::test::MakeTempFolder("puff-assets") / "assets";
  // The level is broken in a copy, so the shipped assets that other tests read stay intact.
  std::filesystem::copy(std::filesystem::path(PUFF_SOURCE_DIR) / "assets", assets,
                        std::filesystem::copy_options::recursive);
  // Still well-formed JSON: only the type of the name is wrong, so the error can point to the
  // exact value, /objects/0/name.
  puff::test::WriteFile(assets / "scenes" / "Level2.json", R"({"objects": [{"name": 7}]})");
  auto data = puff::test::MakeTempFolder("puff-data");
  // W wins Level1 at 1.0 s, the next button then asks for the broken Level2, and the restart at
  // 3.0 s replays Level1.
  puff::test::WriteFile(data / "input.txt",
                        "1.0 key W\n1.5 button NextLevelButton\n3.0 button RestartButton\n");
  AppRun run = RunApp("--headless --debug --seconds 5 --assets " + assets.string() +
                      " --data-dir " + data.string() + " --input " +
                      (data / "input.txt").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("Level2.json: /objects/0/name"));
  EXPECT_THAT(LastLine(run.output), HasSubstr("scene=Level1 "));
  // The win came before the restart, so "unfinished" shows that a new attempt really began.
  EXPECT_THAT(LastLine(run.output), HasSubstr("outcome=unfinished"));
  // The failed Level2 queues no start, and the replay does not queue "Start 1" again.
  EXPECT_EQ(QueuedProgression(data), (std::vector<std::string>{"Start 1", "Complete 1"}));
}

}  // namespace
