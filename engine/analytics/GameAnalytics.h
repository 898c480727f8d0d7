#pragma once
// The analytics client of the game: records every event in the durable queue of the data
// folder and hands the queue to a sender on a thread of its own. With the stored setting
// "AnalyticsOptOut" at a value other than 0 new events are dropped and nothing is sent.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/analytics/AnalyticsClient.h"
#include "engine/analytics/AnalyticsQueue.h"
#include "engine/analytics/AnalyticsSender.h"

namespace puff {

class GameAnalytics : public AnalyticsClient {
 public:
  static constexpr const char* kOptOutKey = "AnalyticsOptOut";

  GameAnalytics(std::filesystem::path folder, std::unique_ptr<AnalyticsSender> sender);
  ~GameAnalytics() override;

  void Initialize() override;
  void ProgressionEvent(ProgressionStatus status, const std::string& levelText) override;

  const AnalyticsQueue& queue() const { return _queue; }

 private:
  void Deliver();

  AnalyticsQueue _queue;
  std::unique_ptr<AnalyticsSender> _sender;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<AnalyticsEvent> _undelivered;
  std::string _deliveryError;  // from the sending thread, not yet logged
  bool _newEvents = false;
  bool _stop = false;
  std::thread _worker;
};

}  // namespace puff
