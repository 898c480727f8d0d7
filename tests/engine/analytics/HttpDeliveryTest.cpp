#include <chrono>
#include <gtest/gtest.h>

#include <map>

#include "engine/analytics/GameAnalytics.h"
#include "engine/analytics/HttpSender.h"
#include "engine/core/CaptureSink.h"
#include "engine/core/Log.h"
#include "support/LoopbackCollector.h"
#include "support/QuickAnalytics.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

using namespace std::chrono_literals;
using test::ReadLines;

// How many times the collector kept each id.
std::map<std::uint64_t, int> IdCounts(const std::vector<CollectedEvent>& events) {
  std::map<std::uint64_t, int> counts;
  for (const CollectedEvent& e : events) ++counts[e.event.id];
  return counts;
}

class HttpDeliveryTest : public ::testing::Test {
 protected:
  std::unique_ptr<GameAnalytics> Client(const std::string& url, HttpTimeouts timeouts = {}) {
    // A real collector answers slower than a scripted sender: larger batches, gentler retries.
    AnalyticsOptions o = test::QuickAnalytics();
    o.batchSize = 4;
    o.batchAge = 20ms;
    o.retryBase = 20ms;
    o.retryMax = 100ms;
    return std::make_unique<GameAnalytics>(env.dataDir(),
                                           std::make_unique<HttpSender>(url, timeouts), o);
  }
  static void Record(GameAnalytics& client, int count) {
    for (int i = 1; i <= count; ++i)
      client.ProgressionEvent(i % 2 ? ProgressionStatus::Start : ProgressionStatus::Complete,
                              std::to_string((i + 1) / 2));
  }
  std::filesystem::path Out() const { return _collected / "got.jsonl"; }
  test::TestEngine env;

 private:
  std::filesystem::path _collected = test::MakeTempFolder("puff-collector");
};

// Each collector misbehaves in its own way; every event arrives exactly once all the same.
TEST_F(HttpDeliveryTest, EveryEventArrivesOnceWhateverTheCollectorDoes) {
  const std::vector<std::string> collectors = {"", "--fail-every 2", "--cut-every 2",
                                               "--slow-ms 150"};
  for (const std::string& flags : collectors) {
    SCOPED_TRACE(flags);
    std::filesystem::remove_all(env.dataDir());
    std::filesystem::remove(Out());
    test::LoopbackCollector collector(Out(), flags);
    auto client = Client(collector.url());
    Record(*client, 18);
    ASSERT_TRUE(client->WaitUntilDelivered(30s));
    client->Flush();
    std::map<std::uint64_t, int> counts = IdCounts(collector.Received());
    ASSERT_EQ(counts.size(), 18u);
    for (auto [id, count] : counts) EXPECT_EQ(count, 1) << id;
    EXPECT_EQ(counts.begin()->first, 1u);
    EXPECT_EQ(counts.rbegin()->first, 18u);
    EXPECT_TRUE(ReadLines(env.dataDir() / "analytics-queue.jsonl").empty());
  }
}

// An answer slower than the request's time limit counts as no answer: the batch stays queued
// (the collector may well have it) and goes again.
TEST_F(HttpDeliveryTest, ATimedOutBatchStaysQueued) {
  CaptureSink log;
  {
    test::LoopbackCollector slow(Out(), "--slow-ms 3000");
    auto client = Client(slow.url(), {.connect = 1000ms, .request = 200ms});
    Record(*client, 2);
    slow.WaitFor(2, 10s);
    // The request gives up 200 ms after it went, however late the sending thread sees that.
    for (auto until = std::chrono::steady_clock::now() + 10s;
         !log.Contains("trying again with backoff") && std::chrono::steady_clock::now() < until;) {
      std::this_thread::sleep_for(20ms);
      client->EndFrame();
    }
    EXPECT_FALSE(client->WaitUntilDelivered(0ms));
  }
  EXPECT_EQ(ReadLines(env.dataDir() / "analytics-queue.jsonl").size(), 2u);
  EXPECT_TRUE(log.Contains("trying again with backoff")) << testing::PrintToString(log.Errors());
  test::LoopbackCollector quick(Out());
  auto client = Client(quick.url());
  client->Initialize();
  ASSERT_TRUE(client->WaitUntilDelivered(10s));
  EXPECT_EQ(IdCounts(quick.Received()), (std::map<std::uint64_t, int>{{1, 1}, {2, 1}}))
      << "the collector kept the first sending and dropped the repeat";
}

TEST_F(HttpDeliveryTest, NoCollectorListeningLeavesEventsQueued) {
  std::uint16_t port = 0;
  {
    test::LoopbackCollector gone(Out());
    port = static_cast<std::uint16_t>(std::stoi(gone.url().substr(17)));
  }
  CaptureSink log;
  {
    auto client = Client("http://127.0.0.1:" + std::to_string(port) + "/");
    Record(*client, 3);
    client->Flush();
    // The failure is reported on the frame once the sending thread has tried: wait for that try
    // however slowly it comes, then one frame more to see that it is reported once.
    for (auto until = std::chrono::steady_clock::now() + 10s;
         log.Errors().empty() && std::chrono::steady_clock::now() < until;) {
      std::this_thread::sleep_for(20ms);
      client->EndFrame();
    }
    std::this_thread::sleep_for(200ms);
    client->EndFrame();
  }
  EXPECT_EQ(ReadLines(env.dataDir() / "analytics-queue.jsonl").size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(env.dataDir() / "analytics-sent.json"));
  EXPECT_EQ(log.Errors().size(), 1u) << "one line for a run of failures: "
                                     << testing::PrintToString(log.Errors());
}

TEST_F(HttpDeliveryTest, ABatchTheCollectorRefusesIsKeptWithItsAnswer) {
  test::LoopbackCollector refusing(Out(), "--reject-every 1");
  auto client = Client(refusing.url());
  Record(*client, 3);
  ASSERT_TRUE(client->WaitUntilDelivered(10s));
  std::vector<std::string> dead = ReadLines(env.dataDir() / "analytics-dead-letter.jsonl");
  ASSERT_EQ(dead.size(), 1u);
  EXPECT_NE(dead[0].find("HTTP 400"), std::string::npos) << dead[0];
  EXPECT_NE(dead[0].find("rejecting on purpose"), std::string::npos) << dead[0];
  EXPECT_TRUE(refusing.Received().empty());
}

TEST(HttpSenderTest, EndpointsAndAnswers) {
  for (const char* url : {"http://127.0.0.1:8080/", "https://collect.example/batch"})
    EXPECT_TRUE(HttpSender::IsEndpoint(url)) << url;
  for (const char* url : {"", "http://", "ftp://host/", "127.0.0.1:80", "file:///etc/passwd"})
    EXPECT_FALSE(HttpSender::IsEndpoint(url)) << url;
  for (long status : {400, 413, 415, 422}) EXPECT_TRUE(HttpSender::RejectsBatch(status));
  // Not the batch's fault: throttling, a timeout, a wrong address or key, a server fault.
  for (long status : {401, 403, 404, 408, 429, 500, 503}) EXPECT_FALSE(HttpSender::RejectsBatch(status));
}

}  // namespace
}  // namespace puff
