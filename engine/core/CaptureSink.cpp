/*
 * Keeps log lines with their levels in the order written, and answers queries by scanning them
 * all.
 */
#include "engine/core/CaptureSink.h"

#include <algorithm>

namespace puff {

void CaptureSink::Write(LogLevel level, std::string_view line) {
  _entries.push_back({level, std::string(line)});
}

bool CaptureSink::Contains(std::string_view text) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const Entry& e) { return e.line.find(text) != std::string::npos; });
}

// Compares whole lines, where Contains looks for a part: with only "ab" stored, Count("a") is 0
// but Contains("a") is true.
int CaptureSink::Count(std::string_view exactLine) const {
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                        [&](const Entry& e) { return e.line == exactLine; }));
}

std::vector<std::string> CaptureSink::Errors() const {
  std::vector<std::string> out;
  for (const Entry& e : _entries)
    if (e.level == LogLevel::Error) out.push_back(e.line);
  return out;
}

}  // namespace puff
