#pragma once
// The durable queue of recorded events in the data folder: one JSON line per event in
// analytics-queue.jsonl, and in analytics-sent.json the id up to which every event was
// delivered. Used by the analytics client's writer and sending threads only, never by the
// frame's.
//
// Crash safety rests on one order: a batch is marked delivered before it is compacted out of
// the queue file, and the file is only ever replaced whole (write, sync, rename), so a kill at
// any moment leaves each event either queued or marked.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsEvent.h"

namespace puff {

class AnalyticsQueue {
 public:
  struct Contents {
    std::deque<AnalyticsEvent> undelivered;  // oldest first, at most the cap
    std::uint64_t nextId = 1;
    std::uint64_t dropped = 0;          // undelivered events that did not fit under the cap
    std::vector<std::string> problems;  // to report once
  };

  explicit AnalyticsQueue(std::filesystem::path folder);
  ~AnalyticsQueue();
  AnalyticsQueue(const AnalyticsQueue&) = delete;
  AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

  // Reads the queue in one pass, keeping at most `cap` events in memory: lines that are not
  // events go to analytics-unreadable.jsonl, delivered events and the oldest beyond the cap
  // leave the file, and the file is opened for appending. A mark the queue contradicts (beyond
  // its last event) is kept aside and every queued event counts as undelivered: a repeat beats
  // a loss. Throws std::runtime_error.
  Contents Open(std::size_t cap);
  bool isOpen() const { return _fd >= 0; }
  // Appends the events with one write and one sync. Throws std::runtime_error.
  void Append(std::span<const AnalyticsEvent> events);
  // Replaces the file with exactly `events`, atomically. Throws std::runtime_error.
  void Rewrite(const std::deque<AnalyticsEvent>& events);
  // Records that every event up to `id` was delivered. Throws std::runtime_error.
  void MarkSent(std::uint64_t id);
  // Keeps a batch the collector refused, with its answer, in analytics-dead-letter.jsonl.
  void DeadLetter(std::span<const AnalyticsEvent> events, const std::string& answer);

  const std::filesystem::path& file() const { return _file; }
  const std::filesystem::path& markFile() const { return _markFile; }
  const std::filesystem::path& unreadableFile() const { return _unreadableFile; }
  const std::filesystem::path& deadLetterFile() const { return _deadLetterFile; }

 private:
  std::optional<std::uint64_t> ReadMark(std::vector<std::string>& problems);
  void OpenForAppend();

  std::filesystem::path _file;
  std::filesystem::path _markFile;
  std::filesystem::path _unreadableFile;
  std::filesystem::path _deadLetterFile;
  int _fd = -1;
};

}  // namespace puff
