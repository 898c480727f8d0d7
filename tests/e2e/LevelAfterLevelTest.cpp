// A level plays the same after other levels as when it is the first one played: with the same
// seed the bot's line for it (touches, men, diamonds, seconds) is the same, through the real app.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/RunApp.h"
#include "support/TestEngine.h"

namespace {

using puff::test::AppRun;
using puff::test::RunApp;

std::vector<std::string> LevelLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("level=")) lines.push_back(line);
  return lines;
}

std::string Field(const std::string& line, const std::string& key) {
  auto at = line.find(key + "=");
  if (at == std::string::npos) return "";
  at += key.size() + 1;
  return line.substr(at, line.find(' ', at) - at);
}

// The bot plays `levels` levels from stored level `from`, in a fresh data folder.
std::vector<std::string> Campaign(int from, int levels, const std::string& args) {
  auto data = puff::test::MakeTempFolder("puff-campaign");
  std::string stored = std::to_string(from);
  puff::test::WriteFile(data / "settings.json",
                        "{\"Level\": " + stored + ", \"MaxLevelReached\": " + stored + "}");
  AppRun run = RunApp("--headless --autoplay --data-dir " + data.string() + " --levels " +
                      std::to_string(levels) + " " + args);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return LevelLines(run.output);
}

TEST(LevelAfterLevelTest, PlaysAsItDoesWhenPlayedFirst) {
  struct Case {
    int seed;
    int from;    // the stored level the campaign starts on
    int levels;  // played in a row; each after the first is checked
  };
  const std::vector<Case> cases{
      {1, 1, 2},   // Level2 after Level1
      {1, 4, 2},   // Level5 after Level4
      {1, 6, 2},   // Level7 after Level6
      {2, 9, 2},   // a picked level after Level9
      {3, 11, 3},  // picked levels after picked ones
  };
  for (const Case& c : cases) {
    std::string seed = "--seed " + std::to_string(c.seed);
    std::vector<std::string> played = Campaign(c.from, c.levels, seed);
    ASSERT_EQ(played.size(), static_cast<std::size_t>(c.levels)) << seed;
    for (std::size_t i = 1; i < played.size(); ++i) {
      // Played first: the same scene under the same level number, nothing before it.
      std::vector<std::string> first = Campaign(std::stoi(Field(played[i], "level")), 1,
                                                seed + " --level " + Field(played[i], "scene"));
      ASSERT_EQ(first.size(), 1u) << seed << " " << played[i];
      EXPECT_EQ(played[i], first[0]) << seed << ", after " << played[i - 1];
    }
  }
}

}  // namespace
