// The developer keys and the chatty log are for --debug runs only; a player's console carries
// only what went wrong and the closing lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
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

struct Played {
  AppRun run;
  std::string settings;  // settings.json afterwards
  std::string log;       // the --log file
};

Played Play(const std::string& settings, const std::string& script, const std::string& extra) {
  auto data = puff::test::MakeTempFolder("puff-debug");
  puff::test::WriteFile(data / "settings.json", settings);
  puff::test::WriteFile(data / "input.txt", script);
  AppRun run = RunApp("--headless --seconds 3 --data-dir " + data.string() +
                      " --input " + (data / "input.txt").string() + " --log " +
                      (data / "full.log").string() + " " + extra);
  return {run, ReadFile(data / "settings.json"), ReadFile(data / "full.log")};
}

const std::string kStored = "{\n  \"Level\": 3,\n  \"MaxLevelReached\": 5\n}\n";
const std::string kEveryKey = "0.5 key Space\n1.0 key B\n1.5 key F\n2.0 key W\n";

TEST(DebugKeysTest, APlayersKeysChangeNothingAndTheConsoleStaysQuiet) {
  Played p = Play(kStored, kEveryKey, "");
  ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
  EXPECT_EQ(p.settings, kStored);
  EXPECT_THAT(LastLine(p.run.output), HasSubstr("scene=Level3 "));
  EXPECT_THAT(LastLine(p.run.output), HasSubstr("outcome=unfinished"));
  std::istringstream lines(p.run.output);
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(line.rfind("summary:", 0) == 0 || line.rfind("level=", 0) == 0 ||
                line.rfind("error:", 0) == 0 || line.rfind("warning:", 0) == 0)
        << line;
  EXPECT_THAT(p.log, HasSubstr("CURRENT LEVEL: 3")) << "the full log still goes to the file";
}

TEST(DebugKeysTest, DeveloperKeysWorkWithDebug) {
  Played p = Play(kStored, "1.0 key B\n2.0 key W\n", "--debug");
  ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
  EXPECT_THAT(LastLine(p.run.output), HasSubstr("level=4 max=6"));
  EXPECT_THAT(LastLine(p.run.output), HasSubstr("outcome=won stages=3/3"));
  EXPECT_THAT(p.run.output, HasSubstr("CURRENT LEVEL: 3"));

  Played reset = Play(kStored, "0.5 key Space\n", "--debug");
  EXPECT_THAT(reset.settings, HasSubstr("\"Level\": 1,"));
  EXPECT_THAT(reset.settings, HasSubstr("\"MaxLevelReached\": 5"));
}

// Paused for 1.5 s around a win: the pause menu stays open to resume, and game time stands
// still until it is resumed, so its first second ends 1.5 s of frames late.
TEST(DebugKeysTest, AWinWhilePausedKeepsTheGamePaused) {
  auto data = puff::test::MakeTempFolder("puff-debug");
  puff::test::WriteFile(data / "settings.json", kStored);
  puff::test::WriteFile(data / "input.txt",
                        "0.5 button PauseButton\n1.0 key W\n2.0 button ResumeButton\n");
  AppRun run = RunApp("--headless --debug --seconds 3 --data-dir " + data.string() + " --input " +
                      (data / "input.txt").string() + " --trace " + (data / "trace.txt").string());
  ASSERT_EQ(run.exitCode, 0) << "the resume button is still there after the win\n" << run.output;
  EXPECT_THAT(LastLine(run.output), HasSubstr("outcome=won"));
  std::string trace = ReadFile(data / "trace.txt");
  ASSERT_THAT(trace, testing::StartsWith("second=1 frame="));
  int frame = std::stoi(trace.substr(std::string("second=1 frame=").size()));
  EXPECT_GE(frame, 60 + 85) << trace;  // 60 frames a second at the default frame time
}

// A win at the top of the range stores the top again, never a wrapped negative number.
TEST(DebugKeysTest, AWinAtTheLastStorableLevelStoresNoNegativeNumber) {
  Played p = Play(R"({"Level": 2147483647, "MaxLevelReached": 2147483647, "Diamond": 2147483647})",
                  "1.0 key W\n", "--debug");
  ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
  EXPECT_THAT(p.settings, HasSubstr("\"Level\": 2147483647"));
  EXPECT_THAT(p.settings, HasSubstr("\"MaxLevelReached\": 2147483647"));
  EXPECT_THAT(p.settings, testing::Not(HasSubstr("-")));
}

}  // namespace
