#pragma once
// The durable queue of recorded events: one JSON line per event, appended and synced before
// Append returns, so a crash loses nothing recorded. Delivered events are marked in a second
// small file by the sending thread and dropped from the queue when it is next opened.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/analytics/AnalyticsEvent.h"

namespace puff {

class AnalyticsQueue {
 public:
  explicit AnalyticsQueue(std::filesystem::path folder);
  ~AnalyticsQueue();
  AnalyticsQueue(const AnalyticsQueue&) = delete;
  AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

  // Drops delivered events from the file and opens it for appending; returns the events still
  // to deliver, oldest first. Lines that are not events are reported and kept, never sent.
  // Throws std::runtime_error when the file cannot be opened.
  std::vector<AnalyticsEvent> Open();
  bool isOpen() const { return _fd >= 0; }
  std::uint64_t NextId() const { return _nextId; }
  // Writes and syncs one event; throws std::runtime_error. Main thread only.
  void Append(const AnalyticsEvent& event);
  // Records that every event up to `id` was delivered. Sending thread only.
  void MarkSent(std::uint64_t id);

  const std::filesystem::path& file() const { return _file; }

 private:
  std::uint64_t ReadMark();

  std::filesystem::path _file;
  std::filesystem::path _markFile;
  int _fd = -1;
  std::uint64_t _nextId = 1;
};

}  // namespace puff
