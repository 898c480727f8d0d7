#include "engine/analytics/AnalyticsEvent.h"

#include <array>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

namespace puff {
namespace {

constexpr std::array kStatuses{ProgressionStatus::Undefined, ProgressionStatus::Start,
                               ProgressionStatus::Complete, ProgressionStatus::Fail};

std::optional<ProgressionStatus> StatusNamed(const std::string& name) {
  for (ProgressionStatus s : kStatuses)
    if (name == ProgressionStatusName(s)) return s;
  return std::nullopt;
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

std::string AnalyticsEvent::ToLine() const {
  nlohmann::json doc{
      {"id", id}, {"status", ProgressionStatusName(status)}, {"level", level}, {"time", time}};
  return doc.dump();
}

std::optional<AnalyticsEvent> AnalyticsEvent::FromLine(std::string_view line) {
  nlohmann::json doc = nlohmann::json::parse(line, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  auto id = doc.find("id");
  auto status = doc.find("status");
  auto level = doc.find("level");
  auto time = doc.find("time");
  if (id == doc.end() || !id->is_number_unsigned() || status == doc.end() || !status->is_string() ||
      level == doc.end() || !level->is_string() || time == doc.end() || !time->is_string())
    return std::nullopt;
  std::optional<ProgressionStatus> s = StatusNamed(status->get<std::string>());
  if (!s) return std::nullopt;
  return AnalyticsEvent{id->get<std::uint64_t>(), *s, level->get<std::string>(),
                        time->get<std::string>()};
}

std::string AnalyticsEvent::Now() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text.data();
}

}  // namespace puff
