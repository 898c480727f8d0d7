// The game's events reach a real collector on a loopback port: a bot campaign arrives exactly
// once, through a collector that fails, and across kills of the game at random moments.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "support/LoopbackCollector.h"
#include "support/QueuedEvents.h"
#include "support/RunApp.h"
#include "support/TestEngine.h"

namespace {

using namespace std::chrono_literals;
using puff::CollectedEvent;
using puff::test::LoopbackCollector;
using puff::test::QueuedEvents;

std::string Name(const puff::AnalyticsEvent& e) {
  return e.dropped > 0 ? "Dropped " + std::to_string(e.dropped)
                       : std::string(puff::ProgressionStatusName(e.status)) + " " + e.level;
}

// What each level of a --levels run should have sent, from its own lines.
std::multiset<std::string> ExpectedEvents(const std::string& output) {
  std::multiset<std::string> expected;
  std::set<std::string> started;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("level=", 0) != 0) continue;
    std::string level = line.substr(6, line.find(' ') - 6);
    if (started.insert(level).second) expected.insert("Start " + level);
    expected.insert((line.find("outcome=won") != std::string::npos ? "Complete " : "Fail ") +
                    level);
  }
  return expected;
}

class AnalyticsDeliveryTest : public ::testing::Test {
 protected:
  std::string GameArgs(const LoopbackCollector& collector, const std::string& extra) const {
    return "--headless --autoplay --data-dir " + data.string() + " --analytics-endpoint " +
           collector.url() + " " + extra;
  }
  // The game tries to deliver for a short while as it closes; through a failing collector on a
  // slow machine the last batch may still be queued then, and goes at the next start. Starts the
  // game for a level more until nothing stays queued; returns what those starts should send.
  std::multiset<std::string> StartUntilDelivered(const LoopbackCollector& collector) const {
    std::multiset<std::string> sent;
    for (int start = 0; start < 5 && !QueuedEvents(data).empty(); ++start) {
      puff::test::AppRun next = puff::test::RunApp(GameArgs(collector, "--levels 1"));
      EXPECT_EQ(next.exitCode, 0) << next.output;
      sent.merge(ExpectedEvents(next.output));
    }
    return sent;
  }
  std::filesystem::path data = puff::test::MakeTempFolder("puff-data");
  std::filesystem::path out = puff::test::MakeTempFolder("puff-collector") / "got.jsonl";
};

// Each collector in a case of its own: a campaign is long in the sanitizer build.
class CampaignDeliveryTest : public AnalyticsDeliveryTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(CampaignDeliveryTest, ABotCampaignArrivesExactlyOnce) {
  const std::string flags = GetParam();
  LoopbackCollector collector(out, flags);
  puff::test::AppRun run = puff::test::RunApp(GameArgs(collector, "--levels 15"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::multiset<std::string> expected = ExpectedEvents(run.output);
  ASSERT_GT(expected.size(), 15u) << "a start and an outcome for each level: " << run.output;
  // A collector that answers is drained as the game closes; a failing one may be left for the
  // next start.
  if (!flags.empty()) expected.merge(StartUntilDelivered(collector));
  std::vector<CollectedEvent> got = collector.WaitFor(expected.size(), 30s);
  std::multiset<std::string> names;
  std::set<std::uint64_t> ids;
  for (const CollectedEvent& e : got) {
    names.insert(Name(e.event));
    ids.insert(e.event.id);
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(ids.size(), got.size());
  EXPECT_TRUE(QueuedEvents(data).empty()) << "nothing delivered stays queued";
}

INSTANTIATE_TEST_SUITE_P(Collectors, CampaignDeliveryTest, ::testing::Values("", "--fail-every 2"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           return std::string(*param.param ? "FailingEveryOther" : "Answering");
                         });

// Opted out, a run with a collector set sends nothing: neither what was queued before nor
// what it plays now, and it queues nothing new.
TEST_F(AnalyticsDeliveryTest, AnOptedOutPlayerSendsNothing) {
  puff::test::WriteFile(data / "settings.json", R"({"AnalyticsOptOut": 1})");
  puff::test::WriteFile(data / "analytics-queue.jsonl",
                        R"({"id":1,"status":"Start","level":"1","time":"t"})" "\n");
  LoopbackCollector collector(out);
  puff::test::AppRun run = puff::test::RunApp(GameArgs(collector, "--levels 2"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(collector.Received().empty());
  std::vector<puff::AnalyticsEvent> queued = QueuedEvents(data);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].id, 1u);
  EXPECT_NE(run.output.find("level=2"), std::string::npos) << "progress is untouched";
}

// Killed while it plays and sends, again and again: every event that ever reached the queue
// file reaches the collector, with the content it was queued with, and no win is sent twice.
TEST_F(AnalyticsDeliveryTest, KillsWhileSendingLoseNoQueuedEvent) {
  LoopbackCollector collector(out, "--fail-every 3 --cut-every 4");
  std::map<std::uint64_t, std::string> everQueued;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> playMs(150, 900);
  auto end = std::chrono::steady_clock::now() + 5s;
  // A slow build can take longer to start than a round lasts: until some event has reached the
  // file, the rounds grow longer and go on past the five seconds.
  auto giveUp = end + 55s;
  int rounds = 0;
  while (std::chrono::steady_clock::now() < (everQueued.empty() ? giveUp : end)) {
    pid_t game = puff::test::SpawnApp(GameArgs(collector, "--levels 40"));
    ASSERT_GT(game, 0);
    int waitMs = playMs(random) + (everQueued.empty() ? 250 * rounds : 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    ++rounds;
    for (const puff::AnalyticsEvent& e : QueuedEvents(data)) {
      auto [at, added] = everQueued.emplace(e.id, Name(e));
      EXPECT_EQ(at->second, Name(e)) << "id " << e.id << " given twice";
    }
  }
  // A last run that ends by itself, and the starts after it, deliver what is left.
  puff::test::AppRun last = puff::test::RunApp(GameArgs(collector, "--levels 1"));
  ASSERT_EQ(last.exitCode, 0) << last.output;
  StartUntilDelivered(collector);
  ASSERT_GT(everQueued.size(), 0u);
  std::vector<CollectedEvent> got = collector.WaitFor(everQueued.rbegin()->first, 30s);
  std::map<std::uint64_t, std::string> arrived;
  std::multiset<std::string> completes;
  for (const CollectedEvent& e : got) {
    arrived.emplace(e.event.id, Name(e.event));
    if (e.event.status == puff::ProgressionStatus::Complete) completes.insert(e.event.level);
  }
  for (auto [id, name] : everQueued) {
    auto at = arrived.find(id);
    ASSERT_NE(at, arrived.end()) << name << " (id " << id << ") was lost; rounds=" << rounds;
    EXPECT_EQ(at->second, name);
  }
  for (const std::string& level : completes)
    EXPECT_EQ(completes.count(level), 1u) << "level " << level << " won twice";
  EXPECT_TRUE(QueuedEvents(data).empty());
}

}  // namespace
