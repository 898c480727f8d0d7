// Runs the real executable, as a player or CI would.

#include <gtest/gtest.h>

#include <string>

#include "support/RunApp.h"
#include "support/TestEngine.h"

namespace {

using puff::test::AppRun;
using puff::test::LastLine;
using puff::test::RunApp;

TEST(AppTest, HeadlessRunEndsWithASummary) {
  // A fresh data folder keeps this run apart from progress stored by other runs.
  auto data = puff::test::MakeTempFolder("puff-app");
  AppRun run = RunApp("--headless --scene Demo --seconds 2 --data-dir " + data.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::string last = LastLine(run.output);
  // rfind from position 0 can match only at the start, so this demands that the last line begins
  // with the word.
  EXPECT_EQ(last.rfind("summary:", 0), 0u) << last;
  EXPECT_NE(last.find("scene=Demo"), std::string::npos);
  EXPECT_NE(last.find("seconds=2.000"), std::string::npos);
}

TEST(AppTest, BadScenesAndOptionsExitNonZeroWithAClearMessage) {
  auto assets = puff::test::MakeTempFolder("puff-app-assets");
  // The position is a string where an array belongs. The scene is valid JSON, so the error must
  // come from checking the fields and must give the path to the bad one.
  puff::test::WriteFile(assets / "scenes" / "Broken.json",
                        R"({"objects": [{"name": "x", "position": "here"}]})");
  auto data = puff::test::MakeTempFolder("puff-app");
  AppRun broken = RunApp("--headless --assets " + assets.string() + " --scene Broken --data-dir " +
                      data.string());
  EXPECT_NE(broken.exitCode, 0);
  EXPECT_NE(broken.output.find("Broken.json: /objects/0/position: expected an array"),
            std::string::npos)
      << broken.output;

  AppRun missing = RunApp("--headless --scene NoSuchScene --data-dir " + data.string());
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.output.find("NoSuchScene.json: no such file"), std::string::npos);

  // Only the exit code matters for these two; the test below checks their wording.
  EXPECT_NE(RunApp("--headless --seconds -3").exitCode, 0);
  EXPECT_NE(RunApp("--no-such-option").exitCode, 0);
}

// Misuse is one line naming the option and what it allows, and exit code 2.
TEST(AppTest, MisusedOptionsAreOneLineAndExitCodeTwo) {
  // Each pair holds the arguments and the start of the expected message. The values fail in
  // different ways: 1e400 is beyond the range of a double, the 20-digit level count does not fit
  // 64 bits, and 0 and -3 can be read but lie outside what the option allows.
  const std::pair<const char*, const char*> cases[] = {
      {"--seconds abc", "--seconds: abc is not a number"},
      {"--seconds 1e400", "--seconds: 1e400 is not a number"},
      {"--seconds -3", "--seconds: -3 is out of range; wanted a number of seconds from 0"},
      {"--fixed-dt 0", "--fixed-dt: 0 is out of range; wanted a number of seconds above 0"},
      {"--levels 0", "--levels: 0 is out of range; wanted a whole number from 1"},
      {"--levels 99999999999999999999", "--levels: 99999999999999999999 is not a whole number"},
      {"--window 0x0", "--window: 0x0 is not a window size; wanted WIDTHxHEIGHT"},
      {"--seed -1", "--seed: -1 is not a seed"},
      {"--no-such-option", "The following argument was not expected: --no-such-option"},
  };
  for (const auto& [args, message] : cases) {
    // Names the arguments in a failure, since all rows share the same checks.
    SCOPED_TRACE(args);
    AppRun run = RunApp(std::string("--headless ") + args);
    EXPECT_EQ(run.exitCode, 2);
    // The first newline must also be the last character, which means exactly one line. The next
    // check rules out empty output.
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    EXPECT_EQ(run.output.rfind(std::string("error: ") + message, 0), 0u) << run.output;
  }
}

TEST(AppTest, WithoutADisplayTheRunSaysItIsHeadless) {
  auto data = puff::test::MakeTempFolder("puff-app");
  // The --headless option is left out on purpose: with the display variables removed from the
  // environment, the program has to find out by itself that it cannot open a window. Clearing
  // SDL_VIDEODRIVER keeps a driver chosen on the test machine from changing the outcome.
  AppRun run = RunApp("--seconds 1 --data-dir " + data.string(),
                      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("no display, so this run is headless"), std::string::npos)
      << run.output;
  // Shows that the requested length still holds after the fall back to headless.
  EXPECT_NE(run.output.find("for 1 s"), std::string::npos) << run.output;
}

}  // namespace
