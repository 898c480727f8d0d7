// The bot plays the shipped Level1 through the real app and its input path.

#include <gtest/gtest.h>

#include <string>

#include "support/RunApp.h"
#include "support/TapScript.h"
#include "support/TestEngine.h"

namespace {

using puff::test::AppRun;
using puff::test::LastLine;
using puff::test::RunApp;

// Plays Level1 headless to the end of the run and returns its closing summary line. A non-zero
// exit is only recorded, so the caller still goes on to its own checks.
std::string Play(const std::string& args, const std::filesystem::path& data) {
  AppRun run = RunApp("--headless --level Level1 --data-dir " + data.string() + " " + args);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return LastLine(run.output);
}

// Reads the number after " key=". The leading space keeps a key from matching the tail of a longer
// one. In "summary: level=2 max=2" the match for "level" is at 8, so the digits start at 8 + 5 + 2
// = 15, and stoi stops at the next space. A key that is absent gives -1.
int Value(const std::string& summary, const std::string& key) {
  auto at = summary.find(" " + key + "=");
  return at == std::string::npos ? -1 : std::stoi(summary.substr(at + key.size() + 2));
}

TEST(BotTest, ClearsBothStagesAndWinsTheLevel) {
  auto data = puff::test::MakeTempFolder("puff-bot");
  std::string stages = Play("--autoplay --levels 1 --seconds 120", data);
  EXPECT_NE(stages.find("stages=2/2"), std::string::npos) << stages;

  // A new folder, because progress stored by the first run would shift the level and diamonds
  // checked below.
  auto fresh = puff::test::MakeTempFolder("puff-bot");
  std::string won = Play("--autoplay --levels 1 --seconds 180", fresh);
  EXPECT_NE(won.find("outcome=won"), std::string::npos) << won;
  EXPECT_GE(Value(won, "diamonds"), 15) << won;  // the chest alone pays 15
  EXPECT_EQ(Value(won, "level"), 2) << won;
  EXPECT_EQ(Value(won, "touches"), Value(won, "men")) << won;
}

// Every touch spent on a man released at once: too light to break the first gate.
TEST(BotTest, TinyMenLoseTheLevel) {
  std::string taps = puff::test::TapScript(puff::test::SpawnZoneOnScreen("Level1"),
                                           {.count = 5, .first = 1, .every = 0.8, .hold = 0.02,
                                            .apart = 60});
  auto data = puff::test::MakeTempFolder("puff-bot");
  puff::test::WriteFile(data / "tiny.txt", taps);
  std::string lost = Play("--seconds 20 --input " + (data / "tiny.txt").string(), data);
  EXPECT_NE(lost.find("outcome=lost"), std::string::npos) << lost;
  EXPECT_NE(lost.find("stages=0/2"), std::string::npos) << lost;
  // Five taps are scripted but three men appear: once the touches run out, the remaining taps make
  // none.
  EXPECT_EQ(Value(lost, "men"), 3) << lost;
}

}  // namespace
