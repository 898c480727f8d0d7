#pragma once
// One recorded progression event, as a line of the durable queue.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/analytics/AnalyticsClient.h"

namespace puff {

struct AnalyticsEvent {
  std::uint64_t id = 0;  // counts up over the life of the data folder
  ProgressionStatus status = ProgressionStatus::Undefined;
  std::string level;
  std::string time;  // UTC, ISO 8601

  // One JSON object without a line feed.
  std::string ToLine() const;
  // Empty for anything that is not such a line.
  static std::optional<AnalyticsEvent> FromLine(std::string_view line);
  static std::string Now();
};

}  // namespace puff
