#pragma once
// Moves queued events to wherever they are collected. Runs on the analytics client's own
// thread, never on the frame's.

#include <cstddef>
#include <vector>

#include "engine/analytics/AnalyticsEvent.h"

namespace puff {

class AnalyticsSender {
 public:
  virtual ~AnalyticsSender() = default;
  // Delivers `events` in order; returns how many of them, from the front, were delivered.
  virtual std::size_t Send(const std::vector<AnalyticsEvent>& events) = 0;
};

// Delivers nothing: the events stay in the queue until a real sender takes them.
class KeepQueuedSender : public AnalyticsSender {
 public:
  std::size_t Send(const std::vector<AnalyticsEvent>&) override { return 0; }
};

}  // namespace puff
