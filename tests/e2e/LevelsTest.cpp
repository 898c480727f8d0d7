// Every shipped level, played through the real app: the bot wins it, quick taps lose it, and
// a --levels run goes on from level to level and into the selector's groups.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunApp.h"
#include "support/TapScript.h"
#include "support/TestEngine.h"

namespace {

using puff::test::AppRun;
using puff::test::RunApp;

// Every scene on disk with a level loop, fixed levels (Level1 to Level9) or the rest: a new level
// is played here as soon as it is saved.
std::vector<std::string> ShippedLevels(bool fixed) {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(PUFF_SOURCE_DIR) / "assets/scenes")) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find(R"("type": "LevelLoop")") == std::string::npos) continue;
    std::string name = entry.path().stem().string();
    bool isFixed = name.size() == 6 && name.rfind("Level", 0) == 0;
    if (isFixed == fixed) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> LevelLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("level=", 0) == 0) lines.push_back(line);
  return lines;
}

bool Has(const std::string& line, const std::string& part) {
  return line.find(part) != std::string::npos;
}

std::string Play(const std::string& args) {
  auto data = puff::test::MakeTempFolder("puff-levels");
  AppRun run = RunApp("--headless --data-dir " + data.string() + " " + args);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return run.output;
}

class LevelTest : public testing::TestWithParam<std::string> {};

// The levels are tuned for a careful player: the bot wins each in most seeds, so one of three
// seeded tries must win.
TEST_P(LevelTest, BotWinsIt) {
  std::string tries;
  for (int seed = 1; seed <= 3; ++seed) {
    std::vector<std::string> lines = LevelLines(
        Play("--autoplay --levels 1 --level " + GetParam() + " --seed " + std::to_string(seed)));
    ASSERT_EQ(lines.size(), 1u) << "seed " << seed << ": the level did not end";
    EXPECT_TRUE(Has(lines[0], " scene=" + GetParam() + " ")) << lines[0];
    if (Has(lines[0], " outcome=won ")) {
      EXPECT_FALSE(Has(lines[0], " diamonds=0 ")) << lines[0];  // the chest always pays
      return;
    }
    tries += lines[0] + "\n";
  }
  ADD_FAILURE() << "the bot lost every try:\n" << tries;
}

// Men let go at once are too light: the touches of the first stage run out before its gate
// breaks.
TEST_P(LevelTest, QuickTapsLoseIt) {
  std::string taps = puff::test::TapScript(puff::test::SpawnZoneOnScreen(GetParam()),
                                           {.count = 6, .first = 1, .every = 0.8, .hold = 0.02,
                                            .apart = 60});
  auto data = puff::test::MakeTempFolder("puff-levels");
  puff::test::WriteFile(data / "taps.txt", taps);
  std::string output = Play("--levels 1 --seconds 30 --level " + GetParam() + " --input " +
                            (data / "taps.txt").string());
  std::vector<std::string> lines = LevelLines(output);
  ASSERT_EQ(lines.size(), 1u) << "the level did not end";
  EXPECT_TRUE(Has(lines[0], " outcome=lost ")) << lines[0];
  EXPECT_TRUE(Has(puff::test::LastLine(output), " stages=0/")) << output;
}

std::string SceneName(const testing::TestParamInfo<std::string>& level) {
  return level.param;
}

INSTANTIATE_TEST_SUITE_P(Fixed, LevelTest, testing::ValuesIn(ShippedLevels(true)), SceneName);
INSTANTIATE_TEST_SUITE_P(Groups, LevelTest, testing::ValuesIn(ShippedLevels(false)), SceneName);

TEST(CampaignTest, PlaysLevelAfterLevelAndSumsUp) {
  std::string output = Play("--autoplay --levels 3");
  std::vector<std::string> lines = LevelLines(output);
  ASSERT_EQ(lines.size(), 3u) << output;
  // From a fresh start: Level1 first, then, after a win, the next level; a loss replays it.
  EXPECT_TRUE(Has(lines[0], "level=1 scene=Level1 ")) << lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) {
    bool won = Has(lines[i - 1], " outcome=won ");
    int before = std::stoi(lines[i - 1].substr(6));
    EXPECT_EQ(std::stoi(lines[i].substr(6)), won ? before + 1 : before) << lines[i];
  }
  for (const std::string& line : lines)
    for (const char* key : {" outcome=", " touches=", " men=", " diamonds=", " seconds="})
      EXPECT_TRUE(Has(line, key)) << key << " missing: " << line;
  std::string summary = puff::test::LastLine(output);
  EXPECT_EQ(summary.rfind("summary:", 0), 0u) << summary;
  EXPECT_TRUE(Has(summary, " levels=3 ")) << summary;
}

// Past level 9 the scene comes from the main scene's groups: level 21 is index 20, the first
// of the walking group's range, whose scenes cycle by index.
TEST(CampaignTest, LaterLevelsComeFromTheGroups) {
  auto data = puff::test::MakeTempFolder("puff-levels");
  puff::test::WriteFile(data / "settings.json", R"({"Level": 21, "MaxLevelReached": 21})");
  AppRun run = RunApp("--headless --autoplay --levels 1 --data-dir " + data.string());
  std::vector<std::string> lines = LevelLines(run.output);
  ASSERT_EQ(lines.size(), 1u) << run.output;
  EXPECT_TRUE(Has(lines[0], "level=21 scene=Dunes ")) << lines[0];
}

}  // namespace
