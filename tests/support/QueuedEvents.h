#pragma once
// What a data folder's analytics queue holds, read back for tests.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsEvent.h"

namespace puff::test {

// The queue's events in order; lines that are not whole events are left out.
inline std::vector<AnalyticsEvent> QueuedEvents(const std::filesystem::path& data) {
  std::ifstream in(data / "analytics-queue.jsonl");
  std::vector<AnalyticsEvent> events;
  for (std::string line; std::getline(in, line);)
    if (auto e = AnalyticsEvent::FromLine(line)) events.push_back(*e);
  return events;
}

// The queue as "Start 1", "Complete 1"..., a line that is not a whole event as "unreadable: "
// and the line.
inline std::vector<std::string> QueuedProgression(const std::filesystem::path& data) {
  std::ifstream in(data / "analytics-queue.jsonl");
  std::vector<std::string> events;
  for (std::string line; std::getline(in, line);) {
    auto e = AnalyticsEvent::FromLine(line);
    events.push_back(e ? std::string(ProgressionStatusName(e->status)) + " " + e->level
                       : "unreadable: " + line);
  }
  return events;
}

}  // namespace puff::test
