/*
 * Sends each log line to the console, an optional file and the registered sinks, in that order.
 * Message and Error both end in one Write; the setters change the shared state that Write and
 * WantsMessages read, so those two must agree on where plain messages go.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace puff {
namespace {

struct LogState {
  std::vector<LogSink*> sinks;
  bool console = true;
  bool consoleMessages = false;
  std::ofstream file;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  if (s.console && (level == LogLevel::Error || s.consoleMessages)) {
    FILE* out = level == LogLevel::Error ? stderr : stdout;
    std::fprintf(out, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                 static_cast<int>(line.size()), line.data());
  }
  if (s.file.is_open()) {
    s.file << (level == LogLevel::Error ? "error: " : "") << line << '\n';
    // Flushed line by line, so the last lines before a crash are not left in the stream's buffer.
    s.file.flush();
  }
  for (LogSink* sink : s.sinks) sink->Write(level, line);
}

}  // namespace

void Log::Message(std::string_view line) { Write(LogLevel::Message, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::AddSink(LogSink* sink) { State().sinks.push_back(sink); }

// Takes out each entry equal to `sink`. The list does not own its sinks, so one must be removed
// before it is destroyed.
void Log::RemoveSink(LogSink* sink) {
  auto& sinks = State().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsole(bool enabled) { State().console = enabled; }
void Log::SetConsoleMessages(bool enabled) { State().consoleMessages = enabled; }

bool Log::WantsMessages() {
  const LogState& s = State();
  auto wants = [](const LogSink* sink) { return sink->WantsMessages(); };
  return (s.console && s.consoleMessages) || s.file.is_open() ||
         std::any_of(s.sinks.begin(), s.sinks.end(), wants);
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  // The old file is closed first, so a failed open leaves file logging off.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

}  // namespace puff
