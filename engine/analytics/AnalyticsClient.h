#pragma once
// The game-analytics client: the game records progression events through it and never waits
// for their delivery. One client per engine: the engine starts with the queueing client on the
// data folder (GameAnalytics), which a replay or a test may replace before the first scene loads.

#include <string>

#include "engine/core/Subsystem.h"
#include "engine/core/SubsystemSlot.h"

namespace puff {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };

// "Start", "Complete", ...; the names written to the queue.
const char* ProgressionStatusName(ProgressionStatus status);

class AnalyticsClient : public Subsystem {
 public:
  static constexpr SubsystemSlot kSlot = SubsystemSlot::Analytics;
  using SlotType = AnalyticsClient;

  // Repeated calls are accepted and do nothing more.
  virtual void Initialize() = 0;
  // Returns once the event is recorded; delivery happens elsewhere.
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& levelText) = 0;
};

}  // namespace puff
