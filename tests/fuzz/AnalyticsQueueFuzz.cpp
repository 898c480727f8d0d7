// The analytics queue reader on arbitrary bytes: the first line is the delivery mark's file,
// the rest the queue's.

#include "FuzzSupport.h"
#include "engine/analytics/AnalyticsQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text = puff::fuzz::Text(data, size);
  auto newline = text.find('\n');
  auto folder = puff::fuzz::FreshFolder("queue");
  if (newline != std::string::npos) {
    puff::fuzz::Write(folder / "analytics-sent.json", text.substr(0, newline));
    text.erase(0, newline + 1);
  }
  puff::fuzz::Write(folder / "analytics-queue.jsonl", text);
  puff::AnalyticsQueue queue(folder);
  queue.Open(64);  // a small cap, so that dropping the oldest is fuzzed too
  return 0;
}
