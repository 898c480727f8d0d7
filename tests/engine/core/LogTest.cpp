// Who the log builds plain messages for: chatty lines ask first and skip building their text
// when nothing would take it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace puff {
namespace {

class Sink : public LogSink {
 public:
  explicit Sink(bool wantsMessages) : _wantsMessages(wantsMessages) { Log::AddSink(this); }
  ~Sink() override { Log::RemoveSink(this); }
  void Write(LogLevel level, std::string_view line) override {
    lines.push_back((level == LogLevel::Error ? "error: " : "") + std::string(line));
  }
  bool WantsMessages() const override { return _wantsMessages; }
  std::vector<std::string> lines;

 private:
  bool _wantsMessages;
};

TEST(LogTest, PlainMessagesAreWantedWhileAnySinkWantsThem) {
  ASSERT_FALSE(Log::WantsMessages());  // the console shows errors only
  struct Case {
    std::vector<bool> sinks;  // whether each wants plain messages
    bool wanted;
  };
  for (const Case& c : std::vector<Case>{
           {{false}, false}, {{true}, true}, {{false, false}, false}, {{false, true}, true}}) {
    std::vector<std::unique_ptr<Sink>> sinks;
    for (bool wants : c.sinks) sinks.push_back(std::make_unique<Sink>(wants));
    EXPECT_EQ(Log::WantsMessages(), c.wanted) << "sinks " << c.sinks.size();
  }
  EXPECT_FALSE(Log::WantsMessages());
}

}  // namespace
}  // namespace puff
