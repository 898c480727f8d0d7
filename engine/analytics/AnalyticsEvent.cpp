#include "engine/analytics/AnalyticsEvent.h"

#include <array>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

namespace puff {
namespace {

constexpr std::array kStatuses{ProgressionStatus::Undefined, ProgressionStatus::Start,
                               ProgressionStatus::Complete, ProgressionStatus::Fail};

// Matches exactly, case included: "Start" is found, "start" gives nullopt. A status left out of
// kStatuses can be written but not read back.
std::optional<ProgressionStatus> StatusNamed(const std::string& name) {
  for (ProgressionStatus s : kStatuses)
    if (name == ProgressionStatusName(s)) return s;
  return std::nullopt;
}

nlohmann::json ToJson(const AnalyticsEvent& event) {
  // A positive dropped count makes this a record of lost events, written without status or level.
  if (event.dropped > 0)
    return {{"id", event.id}, {"dropped", event.dropped}, {"time", event.time}};
  return {{"id", event.id},
          {"status", ProgressionStatusName(event.status)},
          {"level", event.level},
          {"time", event.time}};
}

bool IsString(const nlohmann::json& doc, const char* key) {
  auto it = doc.find(key);
  return it != doc.end() && it->is_string();
}

bool IsCount(const nlohmann::json& doc, const char* key) {
  auto it = doc.find(key);
  // The parser stores -1 as signed and 2.0 as floating point, so both fail here, as does 0.
  return it != doc.end() && it->is_number_unsigned() && it->get<std::uint64_t>() >= 1 &&
         it->get<std::uint64_t>() <= AnalyticsEvent::kMaxId;
}

std::optional<AnalyticsEvent> FromJson(const nlohmann::json& doc) {
  if (!doc.is_object() || !IsCount(doc, "id") || !IsString(doc, "time")) return std::nullopt;
  AnalyticsEvent event;
  event.id = doc["id"].get<std::uint64_t>();
  event.time = doc["time"].get<std::string>();
  // The mere presence of "dropped" selects this form: a bad count rejects the record instead of
  // falling back to status and level, which are ignored here.
  if (doc.contains("dropped")) {
    if (!IsCount(doc, "dropped")) return std::nullopt;
    event.dropped = doc["dropped"].get<std::uint64_t>();
    return event;
  }
  if (!IsString(doc, "status") || !IsString(doc, "level")) return std::nullopt;
  std::optional<ProgressionStatus> status = StatusNamed(doc["status"].get<std::string>());
  if (!status) return std::nullopt;
  event.status = *status;
  event.level = doc["level"].get<std::string>();
  return event;
}

std::optional<CollectedEvent> CollectedFromJson(const nlohmann::json& doc) {
  std::optional<AnalyticsEvent> event = FromJson(doc);
  if (!event || !IsString(doc, "install")) return std::nullopt;
  return CollectedEvent{doc["install"].get<std::string>(), std::move(*event)};
}

nlohmann::json ToJson(const CollectedEvent& collected) {
  nlohmann::json doc = ToJson(collected.event);
  doc["install"] = collected.install;
  return doc;
}

}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    case ProgressionStatus::Undefined: break;
  }
  return "Undefined";
}

// dump() without an indent escapes newlines inside strings, so a record never spans two lines.
std::string AnalyticsEvent::ToLine() const { return ToJson(*this).dump(); }

std::optional<AnalyticsEvent> AnalyticsEvent::FromLine(std::string_view line) {
  // With exceptions off, bad JSON parses to a discarded value, which fails the is_object check in
  // FromJson.
  return FromJson(nlohmann::json::parse(line, nullptr, false));
}

std::string CollectedEvent::ToLine() const { return ToJson(*this).dump(); }

std::optional<CollectedEvent> CollectedEvent::FromLine(std::string_view line) {
  return CollectedFromJson(nlohmann::json::parse(line, nullptr, false));
}

// All or nothing: one bad element rejects the whole batch, while "[]" gives an empty vector, not
// nullopt.
std::optional<std::vector<CollectedEvent>> ParseBatch(std::string_view body) {
  nlohmann::json batch = nlohmann::json::parse(body, nullptr, false);
  if (!batch.is_array()) return std::nullopt;
  std::vector<CollectedEvent> events;
  for (const nlohmann::json& doc : batch) {
    std::optional<CollectedEvent> collected = CollectedFromJson(doc);
    if (!collected) return std::nullopt;
    events.push_back(std::move(*collected));
  }
  return events;
}

std::string AnalyticsEvent::Now() { return TimeText(std::chrono::system_clock::now()); }

void AnalyticsEvent::Stamp() {
  if (time.empty()) time = TimeText(recorded);
}

std::string AnalyticsEvent::TimeText(std::chrono::system_clock::time_point at) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text.data();
}

std::string BatchBody(std::span<const AnalyticsEvent> events, std::string_view installId) {
  // Starting as an array makes an empty span give "[]"; a default json would give "null", which
  // ParseBatch refuses.
  nlohmann::json batch = nlohmann::json::array();
  for (const AnalyticsEvent& event : events)
    batch.push_back(ToJson(CollectedEvent{std::string(installId), event}));
  return batch.dump();
}

}  // namespace puff
