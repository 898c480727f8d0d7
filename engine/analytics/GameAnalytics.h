#pragma once
// The analytics client of the game. The frame only hands events over; a writer thread makes
// them durable in the data folder's queue by group commit (within `commitInterval`, at once
// for a level's end, and before the client is gone), and a sending thread posts them to the
// collector in batches, at least once, backing off while it cannot. With the stored setting
// "AnalyticsOptOut" at a value other than 0 nothing is queued and nothing is sent, events
// queued before included; they wait on disk in case the player opts in again.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsClient.h"
#include "engine/analytics/AnalyticsQueue.h"
#include "engine/analytics/AnalyticsSender.h"
#include "engine/analytics/Backoff.h"
#include "engine/core/BlockPool.h"

namespace puff {

struct AnalyticsOptions {
  // Undelivered events kept, on disk and in memory; beyond it the oldest are dropped and
  // counted in an event of their own.
  std::size_t maxQueued = 10000;
  std::size_t batchSize = 50;
  std::chrono::milliseconds batchAge{2000};  // a smaller batch goes once its oldest is this old
  std::chrono::milliseconds commitInterval{500};
  // While the disk refuses the queue, writes are tried again after pauses doubling from the
  // commit interval up to this; a level's end or a flush tries at once.
  std::chrono::milliseconds writeRetryMax{30000};
  std::chrono::milliseconds retryBase{1000};
  std::chrono::milliseconds retryMax{300000};
  // How long the client, when it goes, still tries to deliver what is queued.
  std::chrono::milliseconds exitDrain{2000};
  // Waited for on the writer thread before each commit: what must be on disk before any
  // event recorded after it is (the stored progress, so a queued Complete means a stored win).
  // While it answers false, events wait in memory and the commit is tried again later.
  std::function<bool()> storedFirst;
};

class GameAnalytics : public AnalyticsClient {
 public:
  static constexpr const char* kOptOutKey = "AnalyticsOptOut";

  // Without a sender events stay queued.
  GameAnalytics(std::filesystem::path folder, std::unique_ptr<AnalyticsSender> sender,
                AnalyticsOptions options = {});
  ~GameAnalytics() override;

  void Initialize() override;
  void ProgressionEvent(ProgressionStatus status, const std::string& levelText) override;
  // Follows the opt-out and reports the threads' faults, on the main thread.
  void EndFrame() override;

  // Blocks until every event recorded so far is on disk (or the disk has failed).
  void Flush();
  // Blocks until everything recorded is delivered and out of the queue file, or `timeout` has
  // passed; true when it is.
  bool WaitUntilDelivered(std::chrono::milliseconds timeout);

  const AnalyticsQueue& queue() const { return _queue; }

 private:
  using Clock = std::chrono::steady_clock;

  void Start();
  void RefreshOptOut();
  void Report(std::string problem);  // any thread, without the lock; logged by the main thread
  void LogReports();
  void Record(AnalyticsEvent event, bool commitNow);
  void KeepInBounds();

  void Write();
  bool WriteDue() const;
  void WaitForWriteDue(std::unique_lock<std::mutex>& lock);
  void WriteFailed();
  bool OpenQueue();
  void Commit(std::unique_lock<std::mutex>& lock);
  void Compact(std::unique_lock<std::mutex>& lock);
  bool CompactionDue() const;

  void Send();
  bool ReadyToSend(Clock::time_point now) const;
  Clock::time_point NextSendCheck() const;
  void Settle(const std::vector<AnalyticsEvent>& batch, const SendOutcome& outcome);
  void DropDelivered(std::uint64_t lastId);

  std::filesystem::path _folder;
  AnalyticsOptions _options;
  AnalyticsQueue _queue;
  std::unique_ptr<AnalyticsSender> _sender;
  Backoff _backoff;
  Backoff _writeBackoff;
  std::atomic<bool> _optedOut{false};
  bool _initialized = false;

  std::mutex _mutex;
  std::condition_variable _writerWake;
  std::condition_variable _senderWake;
  std::condition_variable _changed;
  // Recorded, not yet on disk: ids and time texts are given at commit. In the pool, so that
  // events piling up while the disk refuses them take nothing from the heap on the frame.
  std::deque<AnalyticsEvent, PoolAllocator<AnalyticsEvent>> _pending;
  Clock::time_point _pendingSince;
  std::uint64_t _droppedPending = 0;  // lost to the cap, not yet counted in an event
  // On disk, not yet delivered, oldest first.
  std::deque<AnalyticsEvent> _queued;
  Clock::time_point _queuedSince;
  std::size_t _linesInFile = 0;
  std::uint64_t _nextId = 1;
  std::uint64_t _recorded = 0;  // events handed over, and of them settled: on disk or dropped
  std::uint64_t _settled = 0;
  bool _opened = false;
  bool _writeFailed = false;
  Clock::time_point _retryWriteAt;  // no write before this, unless asked for at once
  bool _commitNow = false;
  bool _compactWanted = false;
  bool _draining = false;
  bool _stopWriting = false;
  bool _fileNeedsRewrite = false;  // holds events dropped from memory
  bool _failing = false;
  std::atomic<bool> _stopSending{false};
  Clock::time_point _retryAt;
  std::string _installId;
  std::vector<std::string> _reports;
  std::string _lastReport;
  std::atomic<bool> _hasReports{false};
  std::thread _writer;
  std::thread _sending;
};

}  // namespace puff
