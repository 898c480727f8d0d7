// A headless bot run stopped by Ctrl-C or a polite kill ends as its end would: what it
// reports in its summary line is what is stored, the queue holds every win, the data folder is
// free for the next game, and the exit code says it was stopped.

#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "engine/analytics/AnalyticsEvent.h"
#include "engine/core/IntMapFile.h"
#include "support/RunApp.h"
#include "support/TestEngine.h"

namespace {

using namespace std::chrono_literals;

// The stored value of `key`, or -1 while there is none.
int Stored(const std::filesystem::path& data, const std::string& key) {
  auto text = puff::ReadWholeFile(data / "settings.json", nullptr);
  if (!text) return -1;
  auto values = puff::ParseIntMap(*text, nullptr);
  return values && values->count(key) ? values->at(key) : -1;
}

// The key=value words of the run's summary line; empty when it printed none.
std::map<std::string, std::string> Summary(const std::string& output) {
  std::map<std::string, std::string> words;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("summary:", 0) != 0) continue;
    std::istringstream in(line.substr(8));
    for (std::string word; in >> word;) {
      auto eq = word.find('=');
      if (eq != std::string::npos) words[word.substr(0, eq)] = word.substr(eq + 1);
    }
  }
  return words;
}

class StopSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(StopSignalTest, ARunStoppedBySignalStoresWhatItReportsAndSaysSo) {
  const int signal = GetParam();
  auto data = puff::test::MakeTempFolder("puff-stop");
  auto output = puff::test::MakeTempFolder("puff-stop-output") / "output.txt";
  pid_t game = puff::test::SpawnApp(
      "--headless --autoplay --levels 100000 --data-dir " + data.string(), output.string());
  ASSERT_GT(game, 0);
  // Stopped in the middle of play once a level or two are won, at no particular frame.
  auto giveUp = std::chrono::steady_clock::now() + 120s;
  while (Stored(data, "MaxLevelReached") < 3 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(5ms);
  std::this_thread::sleep_for(std::chrono::milliseconds(std::random_device{}() % 200));
  ::kill(game, signal);

  int status = 0;
  auto stopLimit = std::chrono::steady_clock::now() + 30s;
  while (::waitpid(game, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > stopLimit) {
      ::kill(game, SIGKILL);
      ::waitpid(game, &status, 0);
      FAIL() << "the run did not end after the signal";
    }
    std::this_thread::sleep_for(5ms);
  }
  std::string printed = puff::ReadWholeFile(output, nullptr).value_or("");
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, status " << status << "\n"
                                 << printed;
  EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << printed;

  std::map<std::string, std::string> summary = Summary(printed);
  ASSERT_FALSE(summary.empty()) << "no summary line:\n" << printed;
  ASSERT_GE(std::stoi(summary["max"]), 3) << printed;
  EXPECT_EQ(Stored(data, "Level"), std::stoi(summary["level"]));
  EXPECT_EQ(Stored(data, "MaxLevelReached"), std::stoi(summary["max"]));
  EXPECT_EQ(Stored(data, "Diamond"), std::stoi(summary["diamonds"]));

  int completes = 0;
  std::ifstream queue(data / "analytics-queue.jsonl");
  for (std::string line; std::getline(queue, line);) {
    std::optional<puff::AnalyticsEvent> event = puff::AnalyticsEvent::FromLine(line);
    ASSERT_TRUE(event) << "queue line damaged: " << line;
    completes += event->status == puff::ProgressionStatus::Complete;
  }
  EXPECT_EQ(completes, std::stoi(summary["won"]));

  // The next game takes the folder and plays on from the stored level.
  puff::test::AppRun next =
      puff::test::RunApp("--headless --autoplay --levels 1 --data-dir " + data.string());
  EXPECT_EQ(next.exitCode, 0) << next.output;
  EXPECT_NE(next.output.find("level=" + summary["level"] + " "), std::string::npos) << next.output;
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(output.parent_path());
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return param.param == SIGINT ? "Interrupt" : "Terminate";
                         });

}  // namespace
