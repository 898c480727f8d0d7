#include "engine/analytics/GameAnalytics.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace puff {

GameAnalytics::GameAnalytics(std::filesystem::path folder, std::unique_ptr<AnalyticsSender> sender)
    : _queue(std::move(folder)), _sender(std::move(sender)) {}

GameAnalytics::~GameAnalytics() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_all();
  if (_worker.joinable()) _worker.join();
}

namespace {
// While the stored choice cannot be read, the player may have opted out: nothing is sent.
bool OptedOut() {
  const Settings& settings = Settings::Get();
  return !settings.IsKnown(GameAnalytics::kOptOutKey) ||
         settings.GetInt(GameAnalytics::kOptOutKey, 0) != 0;
}
}  // namespace

// Opted out, nothing is sent either: events queued before stay where they are.
void GameAnalytics::Initialize() {
  if (_queue.isOpen() || OptedOut()) return;
  try {
    std::vector<AnalyticsEvent> undelivered = _queue.Open();
    std::lock_guard lock(_mutex);
    _undelivered.assign(undelivered.begin(), undelivered.end());
    _newEvents = !_undelivered.empty();
  } catch (const std::exception& e) {
    Log::Error(std::string("analytics: ") + e.what());
    return;
  }
  _worker = std::thread([this] { Deliver(); });
}

void GameAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& levelText) {
  if (OptedOut()) return;
  Initialize();
  if (!_queue.isOpen()) return;  // already reported by Initialize
  AnalyticsEvent event{_queue.NextId(), status, levelText, AnalyticsEvent::Now()};
  try {
    _queue.Append(event);
  } catch (const std::exception& e) {
    Log::Error(std::string("analytics: event not recorded: ") + e.what());
    return;
  }
  std::string deliveryError;
  {
    std::lock_guard lock(_mutex);
    _undelivered.push_back(std::move(event));
    _newEvents = true;
    deliveryError = std::exchange(_deliveryError, {});
  }
  _wake.notify_one();
  // The log belongs to the main thread, so the sending thread's faults are reported here.
  if (!deliveryError.empty()) Log::Error("analytics: " + deliveryError);
}

// A sender that delivers nothing is tried again only when a new event comes in.
void GameAnalytics::Deliver() {
  std::unique_lock lock(_mutex);
  while (true) {
    _wake.wait(lock, [this] { return _stop || _newEvents; });
    if (_stop) return;
    _newEvents = false;
    std::vector<AnalyticsEvent> batch(_undelivered.begin(), _undelivered.end());
    lock.unlock();
    std::size_t delivered = std::min(_sender->Send(batch), batch.size());
    if (delivered > 0) {
      try {
        _queue.MarkSent(batch[delivered - 1].id);
      } catch (const std::exception& e) {
        std::lock_guard errorLock(_mutex);
        _deliveryError = e.what();
      }
    }
    lock.lock();
    _undelivered.erase(_undelivered.begin(),
                       _undelivered.begin() + static_cast<std::ptrdiff_t>(delivered));
  }
}

}  // namespace puff
