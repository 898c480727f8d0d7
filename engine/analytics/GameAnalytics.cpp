#include "engine/analytics/GameAnalytics.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/analytics/InstallId.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace puff {
namespace {

constexpr std::chrono::seconds kFlushLimit{5};

// What an event lost to the cap counts: itself, or the count it was carrying.
std::uint64_t DropCount(const AnalyticsEvent& event) {
  return event.dropped > 0 ? event.dropped : 1;
}

}  // namespace

GameAnalytics::GameAnalytics(std::filesystem::path folder, std::unique_ptr<AnalyticsSender> sender,
                             AnalyticsOptions options)
    : _folder(std::move(folder)),
      _options(options),
      _queue(_folder),
      _sender(std::move(sender)),
      _backoff(options.retryBase, options.retryMax),
      _writeBackoff(options.commitInterval, options.writeRetryMax) {
  _options.maxQueued = std::max<std::size_t>(_options.maxQueued, 1);
  _options.batchSize = std::max<std::size_t>(_options.batchSize, 1);
}

GameAnalytics::~GameAnalytics() {
  if (_writer.joinable()) {
    Flush();
    std::unique_lock lock(_mutex);
    if (_sending.joinable()) {
      _draining = true;
      _senderWake.notify_all();
      Clock::time_point deadline = Clock::now() + _options.exitDrain;
      _changed.wait_until(lock, deadline, [&] {
        return !_opened || _queued.empty() || _optedOut || _retryAt > deadline;
      });
    }
    _stopWriting = true;
    _stopSending = true;
    _writerWake.notify_all();
    _senderWake.notify_all();
    lock.unlock();
    _writer.join();
    if (_sending.joinable()) _sending.join();
  }
  LogReports();
}

// ---- main thread --------------------------------------------------------------------------

// Opted out, the queue is not even opened: nothing is written for a player who said no.
void GameAnalytics::Initialize() {
  _initialized = true;
  RefreshOptOut();
}

void GameAnalytics::Start() {
  _writer = std::thread([this] { Write(); });
  if (_sender) _sending = std::thread([this] { Send(); });
}

void GameAnalytics::RefreshOptOut() {
  // While the stored choice cannot be read, the player may have opted out: nothing is sent.
  const Settings& settings = Settings::Get();
  bool optedOut = !settings.IsKnown(kOptOutKey) || settings.GetInt(kOptOutKey, 0) != 0;
  if (_optedOut.exchange(optedOut) && !optedOut) {
    std::lock_guard lock(_mutex);
    _senderWake.notify_all();
  }
  if (!optedOut && _initialized && !_writer.joinable()) Start();
}

void GameAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& levelText) {
  Initialize();
  if (_optedOut) return;
  // A level's end is written at once rather than within the commit interval.
  bool levelEnds = status == ProgressionStatus::Complete || status == ProgressionStatus::Fail;
  Record(AnalyticsEvent{0, status, levelText, {}, 0, std::chrono::system_clock::now()}, levelEnds);
}

void GameAnalytics::Record(AnalyticsEvent event, bool commitNow) {
  std::lock_guard lock(_mutex);
  if (_pending.empty()) _pendingSince = Clock::now();
  _pending.push_back(std::move(event));
  ++_recorded;
  KeepInBounds();
  _commitNow = _commitNow || commitNow;
  _writerWake.notify_all();
}

// While the disk refuses every write, memory holds no more than the queue could.
void GameAnalytics::KeepInBounds() {
  while (_pending.size() > _options.maxQueued) {
    _droppedPending += DropCount(_pending.front());
    _pending.pop_front();
    ++_settled;
  }
}

void GameAnalytics::EndFrame() {
  RefreshOptOut();
  if (_hasReports) LogReports();
}

void GameAnalytics::LogReports() {
  std::vector<std::string> reports;
  {
    std::lock_guard lock(_mutex);
    reports.swap(_reports);
    _hasReports = false;
  }
  for (const std::string& r : reports) Log::Error("analytics: " + r);
}

void GameAnalytics::Flush() {
  std::unique_lock lock(_mutex);
  if (!_writer.joinable()) return;
  std::uint64_t target = _recorded;
  _commitNow = true;
  // Only the attempt asked for here counts: a failure before it may have passed since.
  _writeFailed = false;
  _writerWake.notify_all();
  _changed.wait_for(lock, kFlushLimit, [&] { return _settled >= target || _writeFailed; });
}

bool GameAnalytics::WaitUntilDelivered(std::chrono::milliseconds timeout) {
  std::unique_lock lock(_mutex);
  return _changed.wait_for(lock, timeout, [&] {
    return _opened && _settled == _recorded && _droppedPending == 0 && _queued.empty() &&
           _linesInFile == 0;
  });
}

void GameAnalytics::Report(std::string problem) {
  std::lock_guard lock(_mutex);
  if (problem == _lastReport) return;
  _lastReport = problem;
  _reports.push_back(std::move(problem));
  _hasReports = true;
}

// ---- writer thread ------------------------------------------------------------------------

void GameAnalytics::Write() {
  std::unique_lock lock(_mutex);
  while (!_opened) {
    lock.unlock();
    bool opened = OpenQueue();
    lock.lock();
    if (opened || _stopWriting) break;
    _writerWake.wait_for(lock, _options.commitInterval, [&] { return _stopWriting; });
  }
  while (true) {
    WaitForWriteDue(lock);
    if (!_opened) {
      _writeFailed = true;
      _changed.notify_all();
      return;
    }
    bool hurry = std::exchange(_commitNow, false);
    if (!_pending.empty() || _droppedPending > 0) Commit(lock);
    // A commit just refused leaves the rewrite to the next attempt.
    if (hurry || Clock::now() >= _retryWriteAt) {
      // Reset before compacting: a delivery during the rewrite asks again.
      bool compact = CompactionDue();
      _compactWanted = false;
      if (compact) Compact(lock);
    }
    if (_stopWriting) return;
  }
}

bool GameAnalytics::WriteDue() const {
  if (_stopWriting) return true;
  Clock::time_point now = Clock::now();
  if (now < _retryWriteAt && !_commitNow) return false;
  return _compactWanted || _fileNeedsRewrite ||
         (!_pending.empty() && (_commitNow || now >= _pendingSince + _options.commitInterval));
}

void GameAnalytics::WaitForWriteDue(std::unique_lock<std::mutex>& lock) {
  while (!WriteDue()) {
    if (_pending.empty() && Clock::now() >= _retryWriteAt) {
      _writerWake.wait(lock);
      continue;
    }
    Clock::time_point wakeAt = _retryWriteAt;
    if (!_pending.empty()) wakeAt = std::max(wakeAt, _pendingSince + _options.commitInterval);
    _writerWake.wait_until(lock, wakeAt);
  }
}

// Called with the lock held after a write the disk refused.
void GameAnalytics::WriteFailed() { _retryWriteAt = Clock::now() + _writeBackoff.Next(); }

bool GameAnalytics::OpenQueue() {
  AnalyticsQueue::Contents contents;
  try {
    contents = _queue.Open(_options.maxQueued);
  } catch (const std::exception& e) {
    Report(std::string(e.what()) + "; events are kept in memory until the queue can be written");
    std::lock_guard lock(_mutex);
    _writeFailed = true;
    _changed.notify_all();
    return false;
  }
  for (std::string& problem : contents.problems) Report(std::move(problem));
  std::lock_guard lock(_mutex);
  _queued = std::move(contents.undelivered);
  _linesInFile = _queued.size();
  _queuedSince = Clock::now();
  _nextId = std::max(_nextId, contents.nextId);
  _droppedPending += contents.dropped;
  _commitNow = _commitNow || contents.dropped > 0;
  _opened = true;
  _writeFailed = false;
  _senderWake.notify_all();
  _changed.notify_all();
  return true;
}

// One write and one sync for everything recorded since the last commit. The oldest
// undelivered events give way when the queue would pass its cap, and what they were is
// counted in an event of its own.
void GameAnalytics::Commit(std::unique_lock<std::mutex>& lock) {
  std::vector<AnalyticsEvent> batch(std::make_move_iterator(_pending.begin()),
                                    std::make_move_iterator(_pending.end()));
  _pending.clear();
  _commitNow = false;
  std::uint64_t dropped = std::exchange(_droppedPending, 0);
  std::size_t handed = batch.size();
  const std::size_t cap = _options.maxQueued;
  auto over = [&] { return _queued.size() + batch.size() + (dropped > 0 ? 1 : 0) > cap; };
  while (over() && !_queued.empty()) {
    dropped += DropCount(_queued.front());
    _queued.pop_front();
    _fileNeedsRewrite = true;
  }
  std::size_t lost = 0;
  while (over() && !batch.empty()) {
    dropped += DropCount(batch.front());
    batch.erase(batch.begin());
    ++lost;
  }
  if (dropped > 0)
    batch.insert(batch.begin(), AnalyticsEvent{0, ProgressionStatus::Undefined, {},
                                               AnalyticsEvent::Now(), dropped});
  // Ids given in a failed attempt are kept: those events never reached the disk or a sender.
  for (AnalyticsEvent& e : batch) {
    if (e.id == 0) e.id = _nextId++;
    e.Stamp();
  }
  if (_nextId > AnalyticsEvent::kMaxId) {
    std::erase_if(batch, [](const AnalyticsEvent& e) { return e.id > AnalyticsEvent::kMaxId; });
    lock.unlock();
    Report("event ids are used up; new events are not recorded");
    lock.lock();
  }
  bool rewrite = _fileNeedsRewrite || _linesInFile + batch.size() > cap;
  std::string failure;
  if (_options.storedFirst) {
    lock.unlock();
    if (!_options.storedFirst()) failure = "the stored progress is not on disk";
    lock.lock();
  }
  std::deque<AnalyticsEvent> whole;
  if (rewrite) {
    whole = _queued;
    whole.insert(whole.end(), batch.begin(), batch.end());
  }
  lock.unlock();
  // Written after the progress or not at all, so that a queued Complete is a stored win.
  if (failure.empty()) {
    try {
      if (rewrite) _queue.Rewrite(whole);
      else _queue.Append(batch);
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  if (!failure.empty()) Report(failure + "; events are kept in memory and written again");
  lock.lock();
  _settled += lost;
  if (!failure.empty()) {
    if (!batch.empty() && batch.front().dropped > 0) {
      _droppedPending += batch.front().dropped;
      batch.erase(batch.begin());
    }
    _pending.insert(_pending.begin(), std::make_move_iterator(batch.begin()),
                    std::make_move_iterator(batch.end()));
    _pendingSince = Clock::now();
    WriteFailed();
    _writeFailed = true;
    _changed.notify_all();
    return;
  }
  _writeBackoff.Reset();
  _retryWriteAt = {};
  if (rewrite) {
    _linesInFile = whole.size();
    _fileNeedsRewrite = false;
  } else {
    _linesInFile += batch.size();
  }
  if (_queued.empty()) _queuedSince = Clock::now();
  _queued.insert(_queued.end(), std::make_move_iterator(batch.begin()),
                 std::make_move_iterator(batch.end()));
  _settled += handed - lost;
  _writeFailed = false;
  _senderWake.notify_all();
  _changed.notify_all();
}

// Delivered lines leave the file once they are as many as the undelivered ones, so that each
// line is rewritten a bounded number of times; an emptied queue leaves an empty file.
bool GameAnalytics::CompactionDue() const {
  if (_fileNeedsRewrite) return true;
  if (!_compactWanted || _linesInFile == _queued.size()) return false;
  std::size_t delivered = _linesInFile - _queued.size();
  return _queued.empty() || delivered >= _queued.size() || _linesInFile > _options.maxQueued;
}

void GameAnalytics::Compact(std::unique_lock<std::mutex>& lock) {
  std::deque<AnalyticsEvent> kept = _queued;
  lock.unlock();
  std::string failure;
  try {
    _queue.Rewrite(kept);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) Report(failure);
  lock.lock();
  if (failure.empty()) {
    _linesInFile = kept.size();
    _fileNeedsRewrite = false;
    _changed.notify_all();
  } else {
    WriteFailed();
  }
}

// ---- sending thread -----------------------------------------------------------------------

bool GameAnalytics::ReadyToSend(Clock::time_point now) const {
  if (!_opened || _optedOut || _queued.empty() || now < _retryAt) return false;
  return _draining || _queued.size() >= _options.batchSize ||
         now >= _queuedSince + _options.batchAge;
}

GameAnalytics::Clock::time_point GameAnalytics::NextSendCheck() const {
  if (!_opened || _optedOut || _queued.empty()) return Clock::time_point::max();
  Clock::time_point full = _draining || _queued.size() >= _options.batchSize
                               ? Clock::now()
                               : _queuedSince + _options.batchAge;
  return std::max(_retryAt, full);
}

void GameAnalytics::Send() {
  std::unique_lock lock(_mutex);
  while (true) {
    while (!_stopSending && !ReadyToSend(Clock::now())) {
      Clock::time_point next = NextSendCheck();
      if (next == Clock::time_point::max()) _senderWake.wait(lock);
      else _senderWake.wait_until(lock, next);
    }
    if (_stopSending) return;
    std::size_t count = std::min(_queued.size(), _options.batchSize);
    std::vector<AnalyticsEvent> batch(_queued.begin(),
                                      _queued.begin() + static_cast<std::ptrdiff_t>(count));
    lock.unlock();
    SendOutcome outcome;
    try {
      if (_installId.empty()) _installId = InstallId::LoadOrCreate(_folder);
      outcome = _sender->Post(BatchBody(batch, _installId),
                              [this] { return _stopSending || _optedOut; });
    } catch (const std::exception& e) {
      outcome = {SendOutcome::Kind::Retry, e.what()};
    }
    Settle(batch, outcome);
    lock.lock();
  }
}

// Marked first, then dropped from memory and, by the writer, from the file: a kill in
// between sends the batch again, never loses it.
void GameAnalytics::Settle(const std::vector<AnalyticsEvent>& batch, const SendOutcome& outcome) {
  bool done = outcome.kind != SendOutcome::Kind::Retry;
  std::string problem;
  if (outcome.kind == SendOutcome::Kind::Rejected) {
    try {
      _queue.DeadLetter(batch, outcome.detail);
      problem = "the collector refused a batch of " + std::to_string(batch.size()) +
                " events (" + outcome.detail + "); kept in " + _queue.deadLetterFile().string();
    } catch (const std::exception& e) {
      problem = e.what();
      done = false;
    }
  }
  if (done) {
    try {
      _queue.MarkSent(batch.back().id);
    } catch (const std::exception& e) {
      // Delivered all the same; at worst the next start sends it again.
      problem = e.what();
    }
  }
  bool quiet = _stopSending || _optedOut;
  if (!problem.empty()) Report(problem);
  std::lock_guard lock(_mutex);
  if (done) {
    DropDelivered(batch.back().id);
    _backoff.Reset();
    _failing = false;
    _compactWanted = true;
    _writerWake.notify_all();
  } else {
    _retryAt = Clock::now() + _backoff.Next();
    // One line for a run of failures, not one per attempt.
    if (!_failing && !quiet) {
      _failing = true;
      std::string report = "cannot deliver (" + outcome.detail + "); trying again with backoff";
      if (report != _lastReport) {
        _lastReport = std::move(report);
        _reports.push_back(_lastReport);
        _hasReports = true;
      }
    }
  }
  _changed.notify_all();
}

void GameAnalytics::DropDelivered(std::uint64_t lastId) {
  while (!_queued.empty() && _queued.front().id <= lastId) _queued.pop_front();
}

}  // namespace puff
