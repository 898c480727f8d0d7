// --level NAME is a try-out: it plays under the level's own number and stores nothing unless the
// run says --save.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/RunApp.h"
#include "support/TestEngine.h"

namespace {

using puff::test::AppRun;
using puff::test::LastLine;
using puff::test::ReadFile;
using puff::test::RunApp;
using testing::HasSubstr;

// Each case starts from the same save and wins one level with a scripted key. Level7 ends at level
// 8 and Level2 at 3; the expected max is one above the larger of the stored 5 and the level
// played, so 8 for Level7 but 6 for Level2. Dunes has no number in its name and ends at 4, one
// past the stored Level 3.
TEST(TryOutTest, ALevelTriedOutKeepsTheSaveUnlessAskedToStoreIt) {
  const std::string stored = "{\n  \"Level\": 3,\n  \"MaxLevelReached\": 5\n}\n";
  struct Case {
    const char* args;
    const char* summary;  // the level played and won, as the HUD and the summary show it
    // Null means the file must stay exactly as it was, compared as whole text, so spacing and line
    // feeds count too.
    const char* settingsAfter;
  };
  const std::vector<Case> cases{
      {"--level Level7", "level=8 max=8", nullptr},
      {"--level Level2", "level=3 max=6", nullptr},
      {"--level Dunes", "level=4 max=6", nullptr},
      {"--level Level7 --save", "level=8 max=8", "{\n  \"Level\": 8,\n  \"MaxLevelReached\": 8\n}\n"},
  };
  for (const Case& c : cases) {
    auto data = puff::test::MakeTempFolder("puff-tryout");
    puff::test::WriteFile(data / "settings.json", stored);
    puff::test::WriteFile(data / "win.txt", "1.0 key W\n");
    AppRun run = RunApp("--headless --debug --seconds 2 --data-dir " + data.string() +
                        " --input " + (data / "win.txt").string() + " " + c.args);
    ASSERT_EQ(run.exitCode, 0) << c.args << "\n" << run.output;
    EXPECT_THAT(LastLine(run.output), HasSubstr(c.summary)) << c.args;
    EXPECT_EQ(ReadFile(data / "settings.json"), c.settingsAfter ? c.settingsAfter : stored)
        << c.args;
  }
  EXPECT_EQ(RunApp("--headless --save").exitCode, 2) << "--save without --level";
}

// A refused name has to end the run before anything is stored. The data folder is new for each
// case, so a settings.json found in it could only come from this run.
TEST(TryOutTest, OnlyALevelSceneCanBeTriedOut) {
  struct Case {
    const char* level;
    const char* error;
  };
  // The first message is cut off after "in " because what follows is not compared.
  const std::vector<Case> cases{
      {"NoSuchLevel", "error: --level NoSuchLevel: no such level scene in "},
      {"Main", "error: --level Main: the main scene and the start menu are not levels"},
      {"StartMenuScene",
       "error: --level StartMenuScene: the main scene and the start menu are not levels"},
  };
  for (const Case& c : cases) {
    auto data = puff::test::MakeTempFolder("puff-tryout");
    AppRun run = RunApp("--headless --autoplay --levels 1 --data-dir " + data.string() +
                        " --level " + c.level);
    EXPECT_EQ(run.exitCode, 2) << c.level << "\n" << run.output;
    EXPECT_THAT(run.output, HasSubstr(c.error)) << c.level;
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json")) << c.level;
  }
}

}  // namespace
