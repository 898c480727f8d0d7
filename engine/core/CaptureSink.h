#pragma once
// A log sink that keeps what was written, for tests that assert on log output.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace puff {

// Collects lines while alive; attach in a test to assert on log output.
class CaptureSink : public LogSink {
 public:
  CaptureSink() { Log::AddSink(this); }
  ~CaptureSink() override { Log::RemoveSink(this); }
  CaptureSink(const CaptureSink&) = delete;
  CaptureSink& operator=(const CaptureSink&) = delete;

  void Write(LogLevel level, std::string_view line) override;

  struct Entry {
    LogLevel level;
    std::string line;
  };
  const std::vector<Entry>& Entries() const { return _entries; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view exactLine) const;
  std::vector<std::string> Errors() const;
  void Clear() { _entries.clear(); }

 private:
  std::vector<Entry> _entries;
};

}  // namespace puff
