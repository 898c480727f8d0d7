// Kills headless bot runs at random moments and right around their saves, as a crash or a
// flat battery would, and checks after every kill that every stored file reads whole, that
// progress never went back and that the analytics queue holds whole events with rising ids.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsEvent.h"
#include "engine/core/IntMapFile.h"
#include "support/RunApp.h"
#include "support/TestEngine.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kWorkers = 4;
constexpr int kKillsPerWorker = 50;

pid_t StartBot(const std::filesystem::path& data, int seed) {
  return puff::test::SpawnApp("--headless --autoplay --levels 100000 --seed " +
                              std::to_string(seed) + " --data-dir " + data.string());
}

// What identifies one version of a file: a save replaces it with a new inode.
ino_t InodeOf(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Waits for `happened` (polled), at most `limit`; then a short random delay.
template <class Condition>
void WaitFor(const Condition& happened, Clock::duration limit, std::mt19937& rng) {
  auto end = Clock::now() + limit;
  while (!happened() && Clock::now() < end) std::this_thread::sleep_for(200us);
  std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
}

struct Progress {
  int level = 0, maxLevel = 0, diamonds = 0;
};

// Everything stored must read whole and must not have gone back since `before`.
void CheckStored(const std::filesystem::path& data, Progress& before, const std::string& when) {
  SCOPED_TRACE(when);
  auto settings = data / "settings.json";
  if (std::filesystem::exists(settings)) {
    std::string fault;
    std::optional<std::string> text = puff::ReadWholeFile(settings, &fault);
    ASSERT_TRUE(text) << fault;
    std::optional<puff::IntMap> values = puff::ParseIntMap(*text, &fault);
    ASSERT_TRUE(values) << "settings.json damaged: " << fault << "\n" << *text;
    Progress now{values->count("Level") ? values->at("Level") : 0,
                 values->count("MaxLevelReached") ? values->at("MaxLevelReached") : 0,
                 values->count("Diamond") ? values->at("Diamond") : 0};
    EXPECT_GE(now.level, before.level);
    EXPECT_GE(now.maxLevel, before.maxLevel);
    EXPECT_GE(now.diamonds, before.diamonds);
    before = now;
  }
  for (const auto& entry : std::filesystem::directory_iterator(data))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
        << entry.path() << " was put aside: the game found a damaged file";

  auto queue = data / "analytics-queue.jsonl";
  if (std::filesystem::exists(queue)) {
    std::string text = puff::ReadWholeFile(queue, nullptr).value_or("");
    std::istringstream lines(text);
    std::string line;
    std::uint64_t lastId = 0;
    std::size_t read = 0;
    while (std::getline(lines, line)) {
      read += line.size() + 1;
      if (read > text.size()) break;  // a line cut short by the kill is the reader's to mend
      std::optional<puff::AnalyticsEvent> event = puff::AnalyticsEvent::FromLine(line);
      ASSERT_TRUE(event) << "queue line damaged: " << line;
      EXPECT_GT(event->id, lastId) << "queue ids must rise: " << line;
      lastId = event->id;
    }
  }
}

void KillRepeatedly(int worker, int& kills) {
  auto data = puff::test::MakeTempFolder("puff-kill");
  std::mt19937 rng(static_cast<unsigned>(worker) * 7919u + 1u);
  Progress progress;
  auto settings = data / "settings.json", temp = data / "settings.json.tmp";
  for (int i = 0; i < kKillsPerWorker; ++i) {
    ino_t before = InodeOf(settings);
    pid_t pid = StartBot(data, worker * 1000 + i);
    ASSERT_GT(pid, 0);
    // Thirds: at a random moment, just after a save lands, while a save is being written.
    switch (i % 3) {
      case 0: std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 600)); break;
      case 1: WaitFor([&] { return InodeOf(settings) != before; }, 3s, rng); break;
      case 2: WaitFor([&] { return std::filesystem::exists(temp); }, 3s, rng); break;
    }
    int status = 0;
    bool ended = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ++kills;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "the run ended by itself with status " << status << " (did it fail to start?)";
    }
    CheckStored(data, progress, "worker " + std::to_string(worker) + ", kill " + std::to_string(i));
    if (::testing::Test::HasFatalFailure()) return;
  }
  // After all that the game still starts cleanly and plays on from where it was.
  puff::test::AppRun run =
      puff::test::RunApp("--headless --autoplay --levels 1 --data-dir " + data.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  CheckStored(data, progress, "the clean run after the kills");
  EXPECT_GT(progress.maxLevel, 1) << "the runs between the kills made no progress";
  std::filesystem::remove_all(data);
}

TEST(KillTest, StoredFilesSurviveKillsAtAnyMomentAndProgressNeverGoesBack) {
  std::vector<int> kills(kWorkers, 0);
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) workers.emplace_back([&, w] { KillRepeatedly(w, kills[w]); });
  for (auto& t : workers) t.join();
  int total = 0;
  for (int k : kills) total += k;
  EXPECT_GE(total, kWorkers * kKillsPerWorker * 9 / 10) << "too few runs were still going when killed";
}

}  // namespace
