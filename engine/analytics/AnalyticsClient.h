#pragma once
// The game-analytics client: the game records progression events through it and never waits
// for their delivery. One client per engine; without one installed, Get() installs the
// queueing client on the data folder.

#include <memory>
#include <string>

#include "engine/core/Subsystem.h"

namespace puff {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };

// "Start", "Complete", ...; the names written to the queue.
const char* ProgressionStatusName(ProgressionStatus status);

class AnalyticsClient : public Subsystem {
 public:
  // Repeated calls are accepted and do nothing more.
  virtual void Initialize() = 0;
  // Returns once the event is recorded; delivery happens elsewhere.
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& levelText) = 0;

  static AnalyticsClient& Get();
  // Makes `client` the running engine's client; install before the first Get().
  static AnalyticsClient& Install(std::unique_ptr<AnalyticsClient> client);
};

}  // namespace puff
