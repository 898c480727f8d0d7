#pragma once
// Analytics paced for tests: small batches sent soon, quick retries, and no wait for delivery
// when a client goes.

#include <chrono>

#include "engine/analytics/GameAnalytics.h"

namespace puff::test {

inline AnalyticsOptions QuickAnalytics() {
  using namespace std::chrono_literals;
  AnalyticsOptions o;
  o.batchSize = 3;
  o.batchAge = 10ms;
  o.commitInterval = 20ms;
  o.retryBase = 5ms;
  o.retryMax = 20ms;
  o.exitDrain = 0ms;
  return o;
}

}  // namespace puff::test
