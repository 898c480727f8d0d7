#pragma once
// The engine log: plain and error messages, to the console, an optional file and any number
// of sinks (tests attach a CaptureSink, in CaptureSink.h, to read what was written).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace puff {

enum class LogLevel { Message, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
  // False for a sink that looks only at errors: plain messages need not be built for it.
  virtual bool WantsMessages() const { return true; }
};

class Log {
 public:
  static void Message(std::string_view line);
  static void Error(std::string_view line);

  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  static void SetConsole(bool enabled);
  // Plain messages on the console too; errors are always shown there. Off by default: a
  // player's console carries only what went wrong.
  static void SetConsoleMessages(bool enabled);
  // Whether a plain message would go anywhere: lets chatty lines skip building their text.
  static bool WantsMessages();
  // Appends every line to `path` from now on; an empty path stops file logging.
  static bool SetFile(const std::string& path);
};

}  // namespace puff
