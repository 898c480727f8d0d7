// The difficulty report, run as a designer runs it, on the first level.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/RunApp.h"

namespace {

// For runs that must succeed. A failed one is recorded here, but the output is still returned, so
// the caller's own checks run as well.
std::string Report(const std::string& args) {
  puff::test::AppRun run = puff::test::RunApp(
      "--assets " + std::string(PUFF_SOURCE_DIR) + "/assets difficulty " + args);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return run.output;
}

// "Level1     careless    0/2 ..." -> the wins before the slash.
int Wins(const std::string& report, const std::string& skill) {
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string level, name, wins;
    words >> level >> name >> wins;
    // Headings and other skills fail this match. stoi stops at the slash, so "2/2" gives 2.
    if (level == "Level1" && name == skill) return std::stoi(wins);
  }
  ADD_FAILURE() << "no row for " << skill << " in\n" << report;
  // No count of wins is negative, so the caller's comparison fails too.
  return -1;
}

TEST(DifficultyReportTest, SeedsRepeatAndSkillDecides) {
  std::string first = Report("Level1 --seeds 2 --players 2");
  // The whole text must match, so the number of players may change neither the results nor a word
  // of the report.
  EXPECT_EQ(Report("Level1 --seeds 2 --players 1"), first) << "the same seeds played again";
  EXPECT_EQ(Wins(first, "careless"), 0) << first;
  // Both seeds won, against none for the careless player: the gap shows that skill decides, not
  // the seed.
  EXPECT_EQ(Wins(first, "skilled"), 2) << first;
}

TEST(DifficultyReportTest, JsonHoldsTheSameNumbers) {
  std::string json = Report("Level1 --seeds 1 --json");
  EXPECT_NE(json.find(R"({"scene": "Level1", "skills": [)"), std::string::npos) << json;
  EXPECT_NE(json.find(R"({"skill": "careless", "games": 1, "wins": 0, "winRate": 0.0000,)"),
            std::string::npos)
      << json;
}

TEST(DifficultyReportTest, AnUnknownLevelIsRefused) {
  // Calls RunApp directly because Report expects exit code 0.
  puff::test::AppRun run = puff::test::RunApp(
      "--assets " + std::string(PUFF_SOURCE_DIR) + "/assets difficulty Nowhere");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("no level scene Nowhere"), std::string::npos) << run.output;
}

}  // namespace
