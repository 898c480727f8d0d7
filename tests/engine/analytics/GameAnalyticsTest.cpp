/*
 * Runs GameAnalytics on a data folder of its own and checks both ends of an event's way: what
 * stands in the queue, mark, dead-letter and unreadable files, and what a ScriptedSender was
 * handed. A recorded event gets an id, goes to the queue file and from there in batches to the
 * sender's Post on another thread; it leaves the queue once its batch is delivered or refused.
 * Tests therefore wait with WaitUntilDelivered or WaitForPosts before looking at the sender, and
 * call Flush or destroy the client before reading files. Several start a second client on the same
 * folder to play a restart of the game.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/analytics/GameAnalytics.h"
#include "engine/core/CaptureSink.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "support/QueuedEvents.h"
#include "support/QuickAnalytics.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

using namespace std::chrono_literals;
using test::ReadLines;
using Kind = SendOutcome::Kind;

// Long enough for a loaded machine; a wait that runs out fails the test instead of hanging it.
constexpr std::chrono::seconds kPatience{20};

// Keeps the events' order, so comparing the result checks the order as well as which events are
// there.
std::vector<std::uint64_t> Ids(const std::vector<AnalyticsEvent>& events) {
  std::vector<std::uint64_t> ids;
  for (const AnalyticsEvent& e : events) ids.push_back(e.id);
  return ids;
}

// One queue line as the client would read it back from disk. It has no "install" field, yet Post
// reads one from each event, so the client must add it when it builds a batch.
std::string QueueLine(std::uint64_t id, const char* status = "Start") {
  return nlohmann::json{{"id", id}, {"status", status}, {"level", "1"}, {"time", "t"}}.dump();
}

// Answers each post as `answer` says for that post's number (from 1), keeps the ids of the
// batches it answered Delivered, and can hold a post until released.
class ScriptedSender : public AnalyticsSender {
 public:
  explicit ScriptedSender(std::function<Kind(int)> answer = [](int) { return Kind::Delivered; })
      : _answer(std::move(answer)) {}

  // The number is taken and announced before the hold, so WaitForPosts can return while this post
  // is still stuck. The wait lets go of the mutex, which Hold needs to get in, and wakes every 5
  // ms because nothing notifies when abort turns true.
  SendOutcome Post(const std::string& body, const std::function<bool()>& abort) override {
    std::unique_lock lock(_mutex);
    int number = ++posts;
    _changed.notify_all();
    while (hold && !abort()) _changed.wait_for(lock, 5ms);
    // Still on hold here means that abort ended the loop. The post keeps its number, but the
    // script is not asked and no ids are noted.
    if (hold) return {Kind::Retry, "aborted"};
    // Called with the mutex held, so an answer function must not call back into this sender.
    Kind kind = _answer(number);
    if (kind == Kind::Delivered)
      for (const nlohmann::json& e : nlohmann::json::parse(body)) {
        delivered.push_back(e["id"].get<std::uint64_t>());
        installs.insert(e["install"].get<std::string>());
      }
    // The refusal text is compared word for word with the "answer" field of the dead-letter file.
    return {kind, kind == Kind::Rejected ? "HTTP 400: bad batch" : "HTTP 503"};
  }
  void Hold(bool on) {
    std::lock_guard lock(_mutex);
    hold = on;
    _changed.notify_all();
  }
  // Counts posts begun, not posts answered: a held post is enough to end the wait.
  void WaitForPosts(int count) {
    std::unique_lock lock(_mutex);
    EXPECT_TRUE(_changed.wait_for(lock, kPatience, [&] { return posts >= count; }))
        << posts << " of " << count << " posts made";
  }

  // Posts begun, including those that were retried, refused or aborted.
  int posts = 0;
  // Ids in the order they arrived, repeats included, so a batch sent twice shows up in a
  // comparison.
  std::vector<std::uint64_t> delivered;
  // Being a set, it has size 1 exactly when all delivered events carried the same install id.
  std::set<std::string> installs;

 private:
  std::function<Kind(int)> _answer;
  bool hold = false;
  std::mutex _mutex;
  std::condition_variable _changed;
};

class GameAnalyticsTest : public ::testing::Test {
 protected:
  // Without a sender the client only queues, which is how tests leave events on disk for a later
  // client to find.
  std::unique_ptr<GameAnalytics> Client(std::unique_ptr<AnalyticsSender> sender = nullptr,
                                        AnalyticsOptions options = test::QuickAnalytics()) {
    return std::make_unique<GameAnalytics>(env.dataDir(), std::move(sender), options);
  }
  // A client posting to a ScriptedSender the test keeps.
  std::unique_ptr<GameAnalytics> Client(
      ScriptedSender*& sender,
      std::function<Kind(int)> answer = [](int) { return Kind::Delivered; },
      AnalyticsOptions options = test::QuickAnalytics()) {
    // The client owns the sender, so the pointer handed out is good only as long as that client
    // lives.
    auto owned = std::make_unique<ScriptedSender>(std::move(answer));
    sender = owned.get();
    return Client(std::move(owned), options);
  }
  // Levels count up from firstLevel: a count of 3 from 5 records levels 5, 6 and 7. The ids come
  // from the client and need not match the levels.
  static void Record(GameAnalytics& client, int count, int firstLevel = 1) {
    for (int i = 0; i < count; ++i)
      client.ProgressionEvent(ProgressionStatus::Start, std::to_string(firstLevel + i));
  }
  std::filesystem::path Data(const char* name) const { return env.dataDir() / name; }
  // As a member it outlives the clients that tests keep as locals, so the data folder is still
  // there when they write their last events.
  test::TestEngine env;
};

TEST_F(GameAnalyticsTest, EventsReachTheDiskWithoutAFlushAndIdsCountOn) {
  {
    auto client = Client();
    client->Initialize();
    // A second Initialize must change nothing: the ids below still start at 1 and no event is
    // doubled.
    client->Initialize();
    client->ProgressionEvent(ProgressionStatus::Start, "1");
    client->ProgressionEvent(ProgressionStatus::Complete, "1");
    // Within the commit interval, without anyone asking.
    for (int i = 0; i < 500 && test::QueuedEvents(env.dataDir()).size() < 2; ++i)
      std::this_thread::sleep_for(10ms);
    std::vector<AnalyticsEvent> queued = test::QueuedEvents(env.dataDir());
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(Ids(queued), (std::vector<std::uint64_t>{1, 2}));
    EXPECT_EQ(queued[1].status, ProgressionStatus::Complete);
    EXPECT_EQ(queued[1].level, "1");
    EXPECT_EQ(queued[1].time.size(), std::string("2026-01-01T00:00:00Z").size());
    client->ProgressionEvent(ProgressionStatus::Fail, "2");
  }
  // Going away writes what was recorded last.
  EXPECT_EQ(Ids(test::QueuedEvents(env.dataDir())), (std::vector<std::uint64_t>{1, 2, 3}));
  // No Initialize this time: recording alone must pick up the ids in the queue file and go on with
  // 4.
  auto client = Client();
  client->ProgressionEvent(ProgressionStatus::Start, "2");
  client->Flush();
  EXPECT_EQ(Ids(test::QueuedEvents(env.dataDir())), (std::vector<std::uint64_t>{1, 2, 3, 4}));
}

TEST_F(GameAnalyticsTest, DeliveredEventsLeaveTheQueueFileWhileTheGameRuns) {
  {
    auto client = Client();
    Record(*client, 4);
  }
  ScriptedSender* sender = nullptr;
  auto client = Client(sender);
  client->Initialize();
  Record(*client, 3, 5);
  ASSERT_TRUE(client->WaitUntilDelivered(kPatience));
  client->Flush();
  EXPECT_EQ(sender->delivered, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(sender->installs.size(), 1u);
  EXPECT_TRUE(ReadLines(Data("analytics-queue.jsonl")).empty());
  // Copied, because the sender is destroyed with its client in the reset below.
  std::set<std::string> firstInstalls = sender->installs;
  client.reset();
  // The next start sends nothing again, and ids go on from the mark.
  ScriptedSender* next = nullptr;
  client = Client(next);
  Record(*client, 1);
  ASSERT_TRUE(client->WaitUntilDelivered(kPatience));
  EXPECT_EQ(next->delivered, std::vector<std::uint64_t>{8});
  EXPECT_EQ(next->installs, firstInstalls) << "one install, one id";
}

// Faults from the sender: what is retried arrives once, in order; what the collector calls
// bad is kept aside with its answer instead of being tried forever.
TEST_F(GameAnalyticsTest, FailedBatchesGoAgainAndRefusedOnesAreKeptAside) {
  ScriptedSender* sender = nullptr;
  // Odd posts fail and even ones succeed, so each batch fails once and gets through on its next
  // post.
  auto client = Client(sender, [](int post) { return post % 2 == 1 ? Kind::Retry : Kind::Delivered; });
  Record(*client, 7);
  ASSERT_TRUE(client->WaitUntilDelivered(kPatience));
  EXPECT_EQ(sender->delivered, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6, 7}));
  client.reset();

  CaptureSink log;
  ScriptedSender* refusing = nullptr;
  client = Client(refusing, [](int post) { return post == 1 ? Kind::Rejected : Kind::Delivered; });
  // Ids go on at 8. The first post takes 8, 9 and 10 and is refused; 11 goes in the next one. The
  // wait below still succeeds, since a refused batch counts as dealt with.
  Record(*client, 4, 8);
  ASSERT_TRUE(client->WaitUntilDelivered(kPatience));
  // Errors met on the sending thread reach the log in EndFrame, so this must come before the log
  // is checked.
  client->EndFrame();
  std::vector<std::string> dead = ReadLines(Data("analytics-dead-letter.jsonl"));
  ASSERT_EQ(dead.size(), 1u);
  nlohmann::json entry = nlohmann::json::parse(dead[0]);
  EXPECT_EQ(entry["answer"], "HTTP 400: bad batch");
  EXPECT_EQ(entry["events"].size(), 3u);
  EXPECT_EQ(entry["events"][0]["id"], 8);
  EXPECT_EQ(refusing->delivered, std::vector<std::uint64_t>{11});
  EXPECT_TRUE(log.Contains("refused a batch of 3 events")) << testing::PrintToString(log.Errors());
}

TEST_F(GameAnalyticsTest, ASlowSenderHoldsUpNeitherRecordingNorWriting) {
  ScriptedSender* sender = nullptr;
  auto client = Client(sender);
  // On hold before anything is recorded, so that the first post cannot slip through.
  sender->Hold(true);
  Record(*client, 3);
  sender->WaitForPosts(1);
  Record(*client, 2, 4);
  client->Flush();
  // The batch in the held post is still counted: events stay in the file until their post is
  // answered.
  EXPECT_EQ(test::QueuedEvents(env.dataDir()).size(), 5u);
  sender->Hold(false);
  ASSERT_TRUE(client->WaitUntilDelivered(kPatience));
}

TEST_F(GameAnalyticsTest, OptingOutHoldsEverywhere) {
  {
    auto client = Client();
    Record(*client, 2);
  }
  PlayerPrefs::SetInt(GameAnalytics::kOptOutKey, 1);
  ScriptedSender* sender = nullptr;
  auto client = Client(sender);
  client->Initialize();
  // These three are dropped, not kept for later, and use up no ids: the events recorded after
  // opting in again get 3, 4 and 5.
  Record(*client, 3, 3);
  client->Flush();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(sender->posts, 0) << "events queued before the opt-out are not sent either";
  EXPECT_EQ(Ids(test::QueuedEvents(env.dataDir())), (std::vector<std::uint64_t>{1, 2}));

  // Opting in sends what was kept; opting out again stops a batch in flight.
  PlayerPrefs::SetInt(GameAnalytics::kOptOutKey, 0);
  // EndFrame follows each change of the preference, so that the running client takes it up.
  client->EndFrame();
  ASSERT_TRUE(client->WaitUntilDelivered(kPatience));
  EXPECT_EQ(sender->delivered, (std::vector<std::uint64_t>{1, 2}));
  sender->Hold(true);
  Record(*client, 3, 3);
  // Post 1 carried events 1 and 2, so post 2 is the one now stuck in the hold.
  sender->WaitForPosts(2);
  PlayerPrefs::SetInt(GameAnalytics::kOptOutKey, 1);
  client->EndFrame();
  std::this_thread::sleep_for(100ms);
  // The hold is never released, so post 2 can end only through abort. No third post may follow,
  // and its events must stay queued.
  EXPECT_EQ(sender->posts, 2);
  EXPECT_EQ(sender->delivered, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(Ids(test::QueuedEvents(env.dataDir())), (std::vector<std::uint64_t>{3, 4, 5}));
}

TEST_F(GameAnalyticsTest, BeyondItsCapTheQueueDropsTheOldestAndCountsThem) {
  AnalyticsOptions capped = test::QuickAnalytics();
  capped.maxQueued = 5;
  {
    auto client = Client(nullptr, capped);
    Record(*client, 12);
    client->Flush();
    EXPECT_LE(ReadLines(Data("analytics-queue.jsonl")).size(), 5u);
  }
  std::vector<AnalyticsEvent> queued = test::QueuedEvents(env.dataDir());
  ASSERT_EQ(queued.size(), 5u);
  std::uint64_t dropped = 0;
  for (const AnalyticsEvent& e : queued) dropped += e.dropped;
  // Of the 12 events, 8 are counted as dropped and 4 are kept; the fifth entry in the queue is the
  // one that carries the count.
  EXPECT_EQ(dropped, 8u) << "every event recorded is either queued or counted";
  EXPECT_EQ(queued.front().dropped, 8u) << "counted before the events kept";
  EXPECT_EQ(queued.back().level, "12") << "the newest are kept";

  // A queue grown past the cap elsewhere is cut down when read, the count carried on.
  std::string lines;
  for (std::uint64_t id = 100; id < 120; ++id) lines += QueueLine(id) + "\n";
  test::WriteFile(Data("analytics-queue.jsonl"), lines);
  ScriptedSender* sender = nullptr;
  auto client = Client(sender, [](int) { return Kind::Delivered; }, capped);
  client->Initialize();
  ASSERT_TRUE(client->WaitUntilDelivered(kPatience));
  // The lines written end at 119, so 120 is an entry the client added itself under the next id. It
  // takes one of the five places, which leaves room for 116 to 119.
  EXPECT_EQ(sender->delivered, (std::vector<std::uint64_t>{116, 117, 118, 119, 120}));
}

// Damaged queue and mark files, as a kill, a full disk or an editor leave them.
TEST_F(GameAnalyticsTest, DamagedQueueFilesLoseNothingThatCanBeRead) {
  struct Case {
    const char* name;
    std::string queue;
    std::string mark;  // empty: no mark file
    // Ids that must be delivered before the test records anything new.
    std::vector<std::uint64_t> sent;
    // The id the first newly recorded event must get.
    std::uint64_t nextId;
    bool markKeptAside;
    // Lines that must end up in analytics-unreadable.jsonl.
    int unreadable;
  };
  const std::uint64_t huge = std::uint64_t{1} << 63;
  // A mark beyond the last queued id cannot be right and would hide events: with 3 and 4 queued, a
  // mark of 9 is set aside and both are sent. A mark of 3 is believed, so only 4 goes. A queued id
  // of 2^63 is treated as unreadable, which lets ids go on from 2 to 3. A last line that is whole
  // but lacks its line feed still counts as an event.
  const std::vector<Case> cases = {
      {"mark beyond the last event", QueueLine(3) + "\n" + QueueLine(4) + "\n",
       R"({"lastSent": 9})", {3, 4}, 5, true, 0},
      {"mark at 2^64-1", QueueLine(3) + "\n", R"({"lastSent": 18446744073709551615})", {3}, 4,
       true, 0},
      {"mark at 2^63, empty queue", "", R"({"lastSent": 9223372036854775808})", {}, 1, true, 0},
      {"mark behind the queue", QueueLine(3) + "\n" + QueueLine(4) + "\n", R"({"lastSent": 3})",
       {4}, 5, false, 0},
      {"queued id at 2^63", QueueLine(2) + "\n" + QueueLine(huge) + "\n", "", {2}, 3, false, 1},
      {"garbage and a torn last line",
       QueueLine(1) + "\nnot an event\n" + QueueLine(2) + "\n{\"id\": 3, \"sta", "", {1, 2}, 3,
       false, 2},
      {"a line without its line feed", QueueLine(1) + "\n" + QueueLine(2), "", {1, 2}, 3, false,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also clears the files set aside by the case before, which the checks below would otherwise
    // count.
    std::filesystem::remove_all(env.dataDir());
    test::WriteFile(Data("analytics-queue.jsonl"), c.queue);
    if (!c.mark.empty()) test::WriteFile(Data("analytics-sent.json"), c.mark);
    CaptureSink log;
    {
      ScriptedSender* sender = nullptr;
      auto client = Client(sender);
      client->Initialize();
      ASSERT_TRUE(client->WaitUntilDelivered(kPatience));
      client->EndFrame();
      EXPECT_EQ(sender->delivered, c.sent);
      client->ProgressionEvent(ProgressionStatus::Fail, "1");
      ASSERT_TRUE(client->WaitUntilDelivered(kPatience));
      ASSERT_FALSE(sender->delivered.empty());
      EXPECT_EQ(sender->delivered.back(), c.nextId) << "ids go on, never wrap";
    }
    EXPECT_EQ(std::filesystem::exists(Data("analytics-sent.json.corrupt-1")), c.markKeptAside);
    EXPECT_EQ(static_cast<int>(ReadLines(Data("analytics-unreadable.jsonl")).size()), c.unreadable);
    // One error for each kind of damage, not for each line: the garbage case has two unreadable
    // lines but logs once.
    EXPECT_EQ(log.Errors().size(), (c.markKeptAside ? 1u : 0u) + (c.unreadable > 0 ? 1u : 0u))
        << testing::PrintToString(log.Errors());
    // Reported once: the next start finds nothing to say.
    log.Clear();
    auto again = Client();
    again->Initialize();
    again->Flush();
    again->EndFrame();
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
  }
}

TEST_F(GameAnalyticsTest, TheEngineStartsWithAQueueingClientOnItsDataFolder) {
  AnalyticsClient& client = env.engine->Installed<AnalyticsClient>();
  client.ProgressionEvent(ProgressionStatus::Start, "7");
  // The cast holds only while the engine installs a GameAnalytics as its AnalyticsClient.
  static_cast<GameAnalytics&>(client).Flush();
  ASSERT_EQ(test::QueuedEvents(env.dataDir()).size(), 1u);
  EXPECT_EQ(test::QueuedEvents(env.dataDir())[0].level, "7");
}

// A data folder that takes the queue but not the stored progress (here a folder sits where the
// settings are written first): a Complete must not be queued for a win that is not stored.
TEST_F(GameAnalyticsTest, EventsWaitInMemoryWhileTheProgressCannotBeStored) {
  // The inner folder makes this one non-empty, so a plain remove cannot clear it out of the way.
  std::filesystem::create_directories(Data("settings.json.tmp") / "inside");
  auto& client = static_cast<GameAnalytics&>(env.engine->Installed<AnalyticsClient>());
  // Gives the settings something to store, so that there is unsaved progress for the event to wait
  // on.
  PlayerPrefs::SetInt("Level", 2);
  env.Frames(1);
  client.ProgressionEvent(ProgressionStatus::Complete, "1");
  client.Flush();
  EXPECT_TRUE(test::QueuedEvents(env.dataDir()).empty());

  std::filesystem::remove_all(Data("settings.json.tmp"));
  ASSERT_TRUE(env.engine->settings().Flush());
  client.ProgressionEvent(ProgressionStatus::Start, "2");
  client.Flush();
  std::vector<AnalyticsEvent> queued = test::QueuedEvents(env.dataDir());
  ASSERT_EQ(queued.size(), 2u);
  // The event held back keeps its place ahead of the one recorded after it.
  EXPECT_EQ(queued[0].status, ProgressionStatus::Complete);
  EXPECT_EQ(Ids(queued), (std::vector<std::uint64_t>{1, 2}));
}

// Refused writes are tried again after pauses that double (from the 20 ms commit interval:
// some 7 attempts in a second, not 50), and a flush tries at once. The event keeps the time it
// was recorded at, not that of the write that went through.
TEST_F(GameAnalyticsTest, RefusedWritesAreTriedAgainAfterLongerPauses) {
  // Atomic, because the client asks storedFirst from its own thread while the test sleeps. Both
  // are declared before the client, so they are still alive if its destructor asks once more.
  std::atomic<int> attempts{0};
  std::atomic<bool> stored{false};
  AnalyticsOptions options = test::QuickAnalytics();
  // Returning false holds the queued events back from the file; the client asks again before each
  // new attempt.
  options.storedFirst = [&] {
    ++attempts;
    return stored.load();
  };
  auto client = Client(nullptr, options);
  auto recordedFrom = std::chrono::system_clock::now();
  Record(*client, 1);
  auto recordedTo = std::chrono::system_clock::now();
  std::this_thread::sleep_for(1s);
  // Wide bounds for a loaded machine: 2 shows that it tries again at all, and 12 is still far
  // below what a steady pause would give.
  EXPECT_GE(attempts, 2);
  EXPECT_LE(attempts, 12);
  stored = true;
  client->Flush();
  std::vector<AnalyticsEvent> queued = test::QueuedEvents(env.dataDir());
  ASSERT_EQ(queued.size(), 1u);
  // These texts have a fixed width and start with the year, so comparing them as strings compares
  // the times. They stop at whole seconds, and the sleep of a second makes the time of the late
  // write differ from recordedTo.
  EXPECT_GE(queued[0].time, AnalyticsEvent::TimeText(recordedFrom));
  EXPECT_LE(queued[0].time, AnalyticsEvent::TimeText(recordedTo));
}

}  // namespace
}  // namespace puff
