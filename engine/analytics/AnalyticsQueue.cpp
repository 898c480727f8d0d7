/*
 * Keeps events on disk as JSON lines and works out at start-up which of them still await delivery.
 * Open comes first: it reads the mark, then the queue file, sorts out what is damaged, delivered
 * or over the cap, and leaves a descriptor that Append then writes through. Rewrite swaps the file
 * and renews that descriptor, while MarkSent and DeadLetter touch only their own files. Failed
 * system calls surface as exceptions carrying the path and the errno text.
 */
#include "engine/analytics/AnalyticsQueue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/DataFolder.h"

namespace puff {
namespace {

// Reads errno, so it must directly follow the failed call.
[[noreturn]] void Fail(const std::filesystem::path& path, const char* what) {
  throw std::runtime_error(path.string() + ": " + what + ": " + std::strerror(errno));
}

// A write may take only part of the text, so the loop carries on from where it stopped. On a
// throw, part of the text may already be in the file.
void WriteAll(int fd, const std::filesystem::path& path, const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(path, "cannot write");
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) Fail(path, "cannot flush");
}

void AppendSynced(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) Fail(path, "cannot open");
  try {
    WriteAll(fd, path, text);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

// A missing or empty file counts as ended, since there is no partial line for an append to run
// into.
bool EndsWithLineFeed(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return true;
  in.seekg(-1, std::ios::end);
  return in.get() == '\n';
}

// What an event lost to the cap counts: itself, or the count it was carrying.
std::uint64_t DropCount(const AnalyticsEvent& event) {
  return event.dropped > 0 ? event.dropped : 1;
}

}  // namespace

AnalyticsQueue::AnalyticsQueue(std::filesystem::path folder)
    : _file(folder / "analytics-queue.jsonl"),
      _markFile(folder / "analytics-sent.json"),
      _unreadableFile(folder / "analytics-unreadable.jsonl"),
      _deadLetterFile(folder / "analytics-dead-letter.jsonl") {}

AnalyticsQueue::~AnalyticsQueue() {
  if (_fd >= 0) ::close(_fd);
}

std::optional<std::uint64_t> AnalyticsQueue::ReadMark(std::vector<std::string>& problems) {
  // Ids start at 1, so 0 means nothing was delivered yet; nullopt is kept for a mark that exists
  // but cannot be used.
  if (!std::filesystem::exists(_markFile)) return 0;
  std::ifstream in(_markFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  auto sent = doc.is_object() ? doc.find("lastSent") : doc.end();
  if (doc.is_object() && sent != doc.end() && sent->is_number_unsigned() &&
      sent->get<std::uint64_t>() <= AnalyticsEvent::kMaxId)
    return sent->get<std::uint64_t>();
  // Building this message also moves the bad file away, so the next start finds no mark.
  problems.push_back(_markFile.string() + ": delivery mark cannot be read; kept as " +
                     MoveAside(_markFile).string() + ", queued events will be sent again");
  return std::nullopt;
}

AnalyticsQueue::Contents AnalyticsQueue::Open(std::size_t cap) {
  Contents contents;
  std::optional<std::uint64_t> mark = ReadMark(contents.problems);
  std::deque<AnalyticsEvent>& kept = contents.undelivered;
  std::uint64_t highest = 0;
  std::uint64_t lostUndelivered = 0;  // over the cap, above the mark
  std::uint64_t lostMarked = 0;       // over the cap, at or below it
  std::size_t unreadable = 0;
  // A write cut short leaves a last line without its line feed, and an append would join the next
  // event to it; the rewrite ends every line.
  bool changed = !EndsWithLineFeed(_file);
  std::string quarantine;
  {
    std::ifstream in(_file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      std::optional<AnalyticsEvent> event = AnalyticsEvent::FromLine(line);
      if (!event) {
        quarantine += line + "\n";
        ++unreadable;
        continue;
      }
      highest = std::max(highest, event->id);
      kept.push_back(std::move(*event));
      // With cap 3, ids 1 to 5 and mark 1, event 1 goes to lostMarked and 2 to lostUndelivered.
      // Two counts are needed because only the last line shows whether the mark holds.
      if (kept.size() > cap) {
        (mark && kept.front().id <= *mark ? lostMarked : lostUndelivered) +=
            DropCount(kept.front());
        kept.pop_front();
        changed = true;
      }
    }
  }
  // An empty queue does not contradict the mark: compaction leaves just that once everything is
  // delivered.
  if (mark && highest > 0 && *mark > highest) {
    contents.problems.push_back(_markFile.string() + ": delivery mark " + std::to_string(*mark) +
                                " is beyond the last queued event " + std::to_string(highest) +
                                "; kept as " + MoveAside(_markFile).string() +
                                ", queued events will be sent again");
    mark.reset();
  }
  contents.dropped = lostUndelivered + (mark ? 0 : lostMarked);
  std::uint64_t delivered = mark.value_or(0);
  while (!kept.empty() && kept.front().id <= delivered) {
    kept.pop_front();
    changed = true;
  }
  // Room for the event that counts what was dropped.
  if (contents.dropped > 0 && kept.size() >= cap) {
    // In the example above, 3 goes too: dropped becomes 2, and 4 and 5 stay.
    contents.dropped += DropCount(kept.front());
    kept.pop_front();
  }
  if (unreadable > 0) {
    // Saved before the rewrite removes these lines from the queue, so a kill in between duplicates
    // them rather than losing them.
    AppendSynced(_unreadableFile, quarantine);
    contents.problems.push_back(_file.string() + ": " + std::to_string(unreadable) +
                                " lines are not analytics events; moved to " +
                                _unreadableFile.string() + ", never sent");
  }
  // The mark counts as well: with an emptied file and mark 40 the next id is 41. A reused id at or
  // below the mark would be discarded as delivered at the next start.
  contents.nextId = std::max(highest, delivered) + 1;
  if (changed || unreadable > 0) Rewrite(kept);
  else OpenForAppend();
  return contents;
}

void AnalyticsQueue::OpenForAppend() {
  if (_fd >= 0) ::close(_fd);
  std::filesystem::create_directories(_file.parent_path());
  _fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (_fd < 0) Fail(_file, "cannot open");
}

void AnalyticsQueue::Append(std::span<const AnalyticsEvent> events) {
  if (_fd < 0) throw std::logic_error("The analytics queue is not open. Call Open() first.");
  std::string lines;
  for (const AnalyticsEvent& e : events) lines += e.ToLine() + "\n";
  WriteAll(_fd, _file, lines);
}

void AnalyticsQueue::Rewrite(const std::deque<AnalyticsEvent>& events) {
  std::string lines;
  for (const AnalyticsEvent& e : events) lines += e.ToLine() + "\n";
  WriteFileAtomically(_file, lines);
  // The rename left any open descriptor on the old file.
  OpenForAppend();
}

void AnalyticsQueue::MarkSent(std::uint64_t id) {
  WriteFileAtomically(_markFile, nlohmann::json{{"lastSent", id}}.dump() + "\n");
}

void AnalyticsQueue::DeadLetter(std::span<const AnalyticsEvent> events,
                                const std::string& answer) {
  nlohmann::json entry{{"time", AnalyticsEvent::Now()}, {"answer", answer}};
  nlohmann::json& list = entry["events"] = nlohmann::json::array();
  // Parsed back so that the events nest as objects, not as quoted strings.
  for (const AnalyticsEvent& e : events) list.push_back(nlohmann::json::parse(e.ToLine()));
  // The answer may hold invalid UTF-8, on which a plain dump would throw; here the bad bytes are
  // replaced.
  AppendSynced(_deadLetterFile, entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace puff
