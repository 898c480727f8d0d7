#pragma once
// One recorded event, as a line of the durable queue and as an element of a sent batch.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics/AnalyticsClient.h"

namespace puff {

struct AnalyticsEvent {
  // Ids count up over the life of the data folder and stop short of 2^53, so that every JSON
  // reader, doubles included, keeps them exact; an id beyond is damage, never wrapped.
  static constexpr std::uint64_t kMaxId = (std::uint64_t{1} << 53) - 1;

  std::uint64_t id = 0;
  ProgressionStatus status = ProgressionStatus::Undefined;
  std::string level;
  std::string time;  // UTC, ISO 8601
  // Above 0: not a progression but the count of older events dropped to keep the queue in
  // bounds.
  std::uint64_t dropped = 0;
  // When an event handed over by the frame was recorded. Its `time` stays empty until the
  // writer writes it out from this (Stamp): the text takes room from the heap, which the
  // frame's thread does not ask for.
  std::chrono::system_clock::time_point recorded{};

  // One JSON object without a line feed.
  std::string ToLine() const;
  // Empty for anything that is not such a line, ids out of range included.
  static std::optional<AnalyticsEvent> FromLine(std::string_view line);
  static std::string Now();
  static std::string TimeText(std::chrono::system_clock::time_point at);
  // Writes `time` from `recorded` if it is still empty.
  void Stamp();
};

// The body of one POST: a JSON array of the events, each carrying the install id, so that a
// collector can drop what it has seen before by (install, id).
std::string BatchBody(std::span<const AnalyticsEvent> events, std::string_view installId);

// An event as a collector holds it: with the install it came from.
struct CollectedEvent {
  std::string install;
  AnalyticsEvent event;

  // One JSON object without a line feed, as in a batch.
  std::string ToLine() const;
  static std::optional<CollectedEvent> FromLine(std::string_view line);
};

// The events of a batch body; empty when it is not a JSON array of events with their install.
std::optional<std::vector<CollectedEvent>> ParseBatch(std::string_view body);

}  // namespace puff
