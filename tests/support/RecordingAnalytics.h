#pragma once
// An analytics client that keeps what it was told, for tests of the game's reporting. Install
// it right after the engine is made, before any scene wakes.

#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsClient.h"
#include "engine/core/Engine.h"

namespace puff::test {

class RecordingAnalytics : public AnalyticsClient {
 public:
  static RecordingAnalytics& Install() {
    return Engine::Get().Replace(std::make_unique<RecordingAnalytics>());
  }

  void Initialize() override { ++initializeCalls; }
  void ProgressionEvent(ProgressionStatus status, const std::string& levelText) override {
    events.push_back(std::string(ProgressionStatusName(status)) + " " + levelText);
  }

  int initializeCalls = 0;
  std::vector<std::string> events;  // "Start 1", "Complete 1", ...
};

}  // namespace puff::test
