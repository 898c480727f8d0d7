#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>

#include "engine/analytics/GameAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<AnalyticsEvent> Queued(const std::filesystem::path& folder) {
  std::vector<AnalyticsEvent> events;
  for (const std::string& line : Lines(folder / "analytics-queue.jsonl"))
    if (auto e = AnalyticsEvent::FromLine(line)) events.push_back(*e);
  return events;
}

// Long enough for a loaded machine; a wait that runs out fails the test instead of hanging it.
constexpr std::chrono::seconds kPatience{20};

// Takes what it is given, blocking until released when asked to, and tells the test.
class HoldingSender : public AnalyticsSender {
 public:
  explicit HoldingSender(bool hold = false) : _hold(hold) {}
  std::size_t Send(const std::vector<AnalyticsEvent>& events) override {
    std::unique_lock lock(_mutex);
    _entered = true;
    _changed.notify_all();
    // Bounded, so a test that fails before releasing does not hang the sending thread.
    _changed.wait_for(lock, kPatience, [this] { return !_hold; });
    for (const AnalyticsEvent& e : events) delivered.push_back(e.id);
    _changed.notify_all();
    return events.size();
  }
  void Release() {
    std::lock_guard lock(_mutex);
    _hold = false;
    _changed.notify_all();
  }
  void WaitUntilEntered() {
    std::unique_lock lock(_mutex);
    EXPECT_TRUE(_changed.wait_for(lock, kPatience, [this] { return _entered; }))
        << "the sender was never called";
  }
  void WaitForDelivered(std::size_t count) {
    std::unique_lock lock(_mutex);
    EXPECT_TRUE(_changed.wait_for(lock, kPatience, [&] { return delivered.size() >= count; }))
        << delivered.size() << " of " << count << " events delivered";
  }
  std::vector<std::uint64_t> delivered;

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _hold;
  bool _entered = false;
};

class GameAnalyticsTest : public ::testing::Test {
 protected:
  std::unique_ptr<GameAnalytics> Client(
      std::unique_ptr<AnalyticsSender> sender = std::make_unique<KeepQueuedSender>()) {
    return std::make_unique<GameAnalytics>(env.dataDir(), std::move(sender));
  }
  std::filesystem::path QueueFile() const { return env.dataDir() / "analytics-queue.jsonl"; }
  test::TestEngine env;
};

TEST_F(GameAnalyticsTest, EachEventIsInTheQueueFileWhenTheCallReturns) {
  auto client = Client();
  client->Initialize();
  client->Initialize();
  client->ProgressionEvent(ProgressionStatus::Start, "1");
  client->ProgressionEvent(ProgressionStatus::Complete, "1");
  std::vector<AnalyticsEvent> queued = Queued(env.dataDir());
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0].id, 1u);
  EXPECT_EQ(queued[0].status, ProgressionStatus::Start);
  EXPECT_EQ(queued[1].id, 2u);
  EXPECT_EQ(queued[1].status, ProgressionStatus::Complete);
  EXPECT_EQ(queued[1].level, "1");
  EXPECT_EQ(queued[1].time.size(), std::string("2026-01-01T00:00:00Z").size());
}

TEST_F(GameAnalyticsTest, UndeliveredEventsStayQueuedAcrossRestarts) {
  Client()->ProgressionEvent(ProgressionStatus::Start, "4");
  Client()->ProgressionEvent(ProgressionStatus::Fail, "4");
  auto sender = std::make_unique<HoldingSender>();
  HoldingSender& received = *sender;
  auto client = Client(std::move(sender));
  client->Initialize();
  received.WaitForDelivered(2);
  EXPECT_EQ(received.delivered, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(GameAnalyticsTest, DeliveredEventsLeaveTheQueueAndIdsGoOn) {
  {
    auto sender = std::make_unique<HoldingSender>();
    HoldingSender& received = *sender;
    auto client = Client(std::move(sender));
    client->ProgressionEvent(ProgressionStatus::Start, "1");
    received.WaitForDelivered(1);
  }
  auto client = Client();
  client->Initialize();
  EXPECT_TRUE(Lines(QueueFile()).empty());
  client->ProgressionEvent(ProgressionStatus::Complete, "1");
  ASSERT_EQ(Queued(env.dataDir()).size(), 1u);
  EXPECT_EQ(Queued(env.dataDir())[0].id, 2u);
}

TEST_F(GameAnalyticsTest, ASlowSenderDoesNotHoldUpRecording) {
  auto sender = std::make_unique<HoldingSender>(true);
  HoldingSender& held = *sender;
  auto client = Client(std::move(sender));
  client->ProgressionEvent(ProgressionStatus::Start, "1");
  held.WaitUntilEntered();
  client->ProgressionEvent(ProgressionStatus::Fail, "1");
  EXPECT_EQ(Queued(env.dataDir()).size(), 2u);
  held.Release();
}

TEST_F(GameAnalyticsTest, OptingOutDropsNewEventsAndSendsNone) {
  Client()->ProgressionEvent(ProgressionStatus::Start, "1");
  PlayerPrefs::SetInt(GameAnalytics::kOptOutKey, 1);
  auto sender = std::make_unique<HoldingSender>();
  HoldingSender& received = *sender;
  auto client = Client(std::move(sender));
  client->Initialize();
  client->ProgressionEvent(ProgressionStatus::Fail, "1");
  EXPECT_EQ(Queued(env.dataDir()).size(), 1u);
  EXPECT_FALSE(client->queue().isOpen()) << "nothing is handed to the sender";
  // Opting in again sends what was kept.
  PlayerPrefs::SetInt(GameAnalytics::kOptOutKey, 0);
  client->Initialize();
  received.WaitForDelivered(1);
  EXPECT_EQ(received.delivered, std::vector<std::uint64_t>{1});
}

TEST_F(GameAnalyticsTest, UnreadableLinesAreReportedKeptAndNeverSent) {
  test::WriteFile(QueueFile(), R"({"id": 1, "status": "Start", "level": "1", "time": "t"})"
                               "\nnot an event\n"
                               R"({"id": 2, "status": "Fail", "level": "1", "time": "t"})");
  CaptureSink log;
  auto sender = std::make_unique<HoldingSender>();
  HoldingSender& received = *sender;
  auto client = Client(std::move(sender));
  client->Initialize();
  received.WaitForDelivered(2);
  EXPECT_EQ(received.delivered, (std::vector<std::uint64_t>{1, 2}));
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("analytics-queue.jsonl:2:"), std::string::npos);
  // The torn last line got its line feed, so the next event starts a line of its own.
  client->ProgressionEvent(ProgressionStatus::Start, "2");
  std::vector<std::string> lines = Lines(QueueFile());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "not an event");
  EXPECT_EQ(AnalyticsEvent::FromLine(lines[3])->id, 3u);
}

TEST_F(GameAnalyticsTest, TheEngineHasAQueueingClientUnlessTestsInstallTheirOwn) {
  AnalyticsClient& client = AnalyticsClient::Get();
  EXPECT_EQ(&client, &AnalyticsClient::Get());
  client.ProgressionEvent(ProgressionStatus::Start, "7");
  ASSERT_EQ(Queued(env.dataDir()).size(), 1u);
  EXPECT_EQ(Queued(env.dataDir())[0].level, "7");
}

}  // namespace
}  // namespace puff
