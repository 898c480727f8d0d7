// Recording and replaying runs through the real executable: the bot's campaign, input scripts
// in a window and headless, replays that part from their recording, replays kept on errors.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/QueuedEvents.h"
#include "support/RunApp.h"
#include "support/TapScript.h"
#include "support/TestEngine.h"

namespace {

using puff::test::AppRun;
using puff::test::MakeTempFolder;
using puff::test::QueuedProgression;
using puff::test::ReadFile;
using puff::test::RunApp;
namespace fs = std::filesystem;

// The lines a run printed that say how it went: one per level and the summary.
std::vector<std::string> Outcome(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("level=", 0) == 0 || line.rfind("summary:", 0) == 0) lines.push_back(line);
  return lines;
}

AppRun Play(const std::string& args) {
  AppRun run = RunApp(args);
  EXPECT_EQ(run.exitCode, 0) << args << "\n" << run.output;
  return run;
}

std::string DiffTrace(const fs::path& a, const fs::path& b) {
  return RunApp("diff-trace " + a.string() + " " + b.string()).output;
}

// Where Level1's first spawn zone is on a small screen, in pixels from the bottom left.
constexpr int kWidth = 180, kHeight = 320;  // a small window draws quickly in software
// The GL and audio libraries keep allocations until exit; only our code is judged.
const std::string kWindowEnvironment =
    "SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0";

class ReplayTest : public ::testing::Test {
 protected:
  fs::path dir = MakeTempFolder("puff-replay");
  void TearDown() override { fs::remove_all(dir); }
  std::string At(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(ReplayTest, ABotCampaignReplaysToTheSameEndInEveryProcess) {
  AppRun recorded = Play("--headless --autoplay --levels 15 --data-dir " + At("played") +
                         " --record " + At("run.replay") + " --trace " + At("played.trace"));
  AppRun replayed = Play("--headless --replay " + At("run.replay") + " --data-dir " +
                         At("replayed") + " --trace " + At("replayed.trace"));
  AppRun again = Play("--headless --replay " + At("run.replay") + " --trace " + At("again.trace"));

  std::vector<std::string> outcome = Outcome(recorded.output);
  ASSERT_EQ(outcome.size(), 16u) << recorded.output;
  EXPECT_EQ(Outcome(replayed.output), outcome);
  EXPECT_EQ(Outcome(again.output), outcome);
  EXPECT_EQ(ReadFile(dir / "replayed" / "settings.json"),
            ReadFile(dir / "played" / "settings.json"));
  EXPECT_EQ(QueuedProgression(dir / "replayed"), QueuedProgression(dir / "played"));
  // A Start for each level, and a Complete or Fail for each level played (a retry starts none).
  std::set<std::string> levels;
  for (std::size_t i = 0; i + 1 < outcome.size(); ++i)
    levels.insert(outcome[i].substr(0, outcome[i].find(' ')));
  EXPECT_EQ(QueuedProgression(dir / "played").size(), levels.size() + outcome.size() - 1);

  std::string trace = ReadFile(dir / "played.trace");
  EXPECT_GT(std::count(trace.begin(), trace.end(), '\n'), 100);
  EXPECT_EQ(ReadFile(dir / "replayed.trace"), trace);
  EXPECT_EQ(ReadFile(dir / "again.trace"), trace);
  EXPECT_NE(DiffTrace(dir / "played.trace", dir / "again.trace").find("the traces agree"),
            std::string::npos);
}

TEST_F(ReplayTest, AReplayThatPartsFromItsRecordingSaysWhere) {
  Play("--headless --autoplay --levels 1 --data-dir " + At("played") + " --record " +
       At("run.replay") + " --trace " + At("played.trace"));
  std::string replay = ReadFile(dir / "run.replay");

  // One recorded hash changed: the replay names that very second.
  std::smatch hash;
  ASSERT_TRUE(std::regex_search(replay, hash, std::regex(R"(@(\d+) hash 7 ([0-9a-f]{16}))")));
  std::string tampered = replay;
  tampered.replace(hash.position(2), 16, "0123456789abcdef");
  puff::test::WriteFile(dir / "hash.replay", tampered);
  AppRun badHash = RunApp("--headless --replay " + At("hash.replay"));
  EXPECT_EQ(badHash.exitCode, 1);
  EXPECT_NE(badHash.output.find("parts from the recording: second 7 (frame " + hash[1].str() + ")"),
            std::string::npos)
      << badHash.output;

  // The second press a little to the side: the man it makes is where the traces part.
  std::smatch press;
  std::regex downs(R"(@\d+ down ([-0-9.e]+) )");
  auto second = std::next(std::sregex_iterator(replay.begin(), replay.end(), downs));
  ASSERT_NE(second, std::sregex_iterator());
  std::string moved = replay;
  moved.replace(second->position(1), second->length(1),
                std::to_string(std::stof((*second)[1]) + 40));
  puff::test::WriteFile(dir / "moved.replay", moved);
  AppRun parted =
      RunApp("--headless --replay " + At("moved.replay") + " --trace " + At("moved.trace"));
  EXPECT_EQ(parted.exitCode, 1);
  EXPECT_NE(parted.output.find("parts from the recording: second"), std::string::npos)
      << parted.output;
  EXPECT_NE(parted.output.find("another summary"), std::string::npos) << parted.output;
  std::string verdict = DiffTrace(dir / "played.trace", dir / "moved.trace");
  EXPECT_TRUE(std::regex_search(
      verdict,
      std::regex(
          R"(^the traces part at second \d+ \(line \d+\): body:Man#\d+ is [0-9a-f]{16} in A, [0-9a-f]{16} in B)")))
      << verdict;
}

// A replay never plays over stored progress, nor with settings of its own beside the recorded.
TEST_F(ReplayTest, WhatAReplayRefuses) {
  Play("--headless --autoplay --levels 1 --data-dir " + At("played") + " --record " +
       At("run.replay"));
  std::string stored = ReadFile(dir / "played" / "settings.json");
  AppRun refused =
      RunApp("--headless --replay " + At("run.replay") + " --data-dir " + At("played"));
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.output.find("already holds stored progress"), std::string::npos)
      << refused.output;
  EXPECT_EQ(ReadFile(dir / "played" / "settings.json"), stored);

  for (const char* own : {"--seed 3", "--autoplay", "--levels 2", "--record again.replay"}) {
    AppRun mixed = RunApp("--headless --replay " + At("run.replay") + " " + own);
    EXPECT_EQ(mixed.exitCode, 2) << own;
    EXPECT_NE(mixed.output.find("excludes"), std::string::npos) << mixed.output;
  }
}

// The same script in a window on the offscreen driver and headless: the same game.
TEST_F(ReplayTest, AScriptPlaysTheSameInAWindowAndHeadless) {
  puff::Vec3 zone = puff::test::SpawnZoneOnScreen("Level1", kWidth, kHeight);
  puff::test::WriteFile(dir / "presses.txt",
                        puff::test::TapScript(zone, {.count = 3, .first = 0.5, .every = 2.5,
                                                     .hold = 1.5, .apart = 20}));
  std::string play = " --level Level1 --window " + std::to_string(kWidth) + "x" +
                     std::to_string(kHeight) + " --seconds 10 --input " + At("presses.txt");
  AppRun window = RunApp(play + " --data-dir " + At("window") + " --record " + At("window.replay") +
                             " --trace " + At("window.trace"),
                         "SDL_VIDEODRIVER=offscreen " + kWindowEnvironment);
  if (window.output.find("cannot open an OpenGL 3.3 window") != std::string::npos)
    GTEST_SKIP() << "no offscreen OpenGL window: " << window.output;
  ASSERT_EQ(window.exitCode, 0) << window.output;
  AppRun headless = Play("--headless" + play + " --data-dir " + At("headless") + " --trace " +
                         At("headless.trace"));
  EXPECT_EQ(Outcome(window.output), Outcome(headless.output));
  EXPECT_NE(headless.output.find(" men=3"), std::string::npos) << headless.output;
  EXPECT_NE(DiffTrace(dir / "window.trace", dir / "headless.trace").find("the traces agree"),
            std::string::npos);
  AppRun replayed = Play("--headless --replay " + At("window.replay"));
  EXPECT_EQ(Outcome(replayed.output), Outcome(window.output));
}

// A person's presses, as an X server delivers them to the window, recorded and then replayed.
TEST_F(ReplayTest, AWindowRunDrivenByRealPointerEventsReplaysHeadless) {
  if (std::system("command -v xvfb-run > /dev/null && command -v xdotool > /dev/null") != 0)
    GTEST_SKIP() << "needs xvfb-run and xdotool (Debian packages xvfb, xdotool)";
  puff::Vec3 zone = puff::test::SpawnZoneOnScreen("Level1", kWidth, kHeight);
  int x = static_cast<int>(zone.x), y = kHeight - static_cast<int>(zone.y);  // window points
  puff::test::WriteFile(dir / "drive.sh", R"sh(
    app=$1 dir=$2 x=$3 y=$4
    shift 4
    "$app" "$@" > "$dir/window.out" 2>&1 &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^puffpush$' | head -n 1)
    sleep 1  # the first scene loads
    for hold in 1.2 0.8 1.5; do
      sleep 0.5
      xdotool mousemove --window "$window" "$x" "$y" mousedown 1 sleep "$hold" mouseup 1
    done
    wait $pid
  )sh");
  std::string command =
      "xvfb-run -a -s \"-screen 0 640x480x24\" env " + kWindowEnvironment + " bash " +
      At("drive.sh") + " " + PUFF_APP + " " + At("") + " " + std::to_string(x) + " " +
      std::to_string(y) + " --level Level1 --seconds 12 --window " + std::to_string(kWidth) + "x" +
      std::to_string(kHeight) + " --data-dir " + At("window") + " --record " + At("window.replay");
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::string window = ReadFile(dir / "window.out");
  std::string replay = ReadFile(dir / "window.replay");
  int presses = 0;
  for (auto at = replay.find(" down "); at != std::string::npos; at = replay.find(" down ", at + 1))
    ++presses;
  // On a loaded machine a press can be lost between the X server and the window; what counts is
  // that the presses that arrived are the ones replayed.
  EXPECT_GE(presses, 1) << replay;
  ASSERT_FALSE(Outcome(window).empty()) << window;
  EXPECT_EQ(Outcome(window).back().find(" men=0"), std::string::npos) << window;
  AppRun replayed = Play("--headless --replay " + At("window.replay"));
  EXPECT_EQ(Outcome(replayed.output), Outcome(window));
}

}  // namespace
