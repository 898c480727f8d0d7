#include "engine/analytics/AnalyticsQueue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

namespace puff {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const char* what) {
  throw std::runtime_error(path.string() + ": " + what + ": " + std::strerror(errno));
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

AnalyticsQueue::AnalyticsQueue(std::filesystem::path folder)
    : _file(folder / "analytics-queue.jsonl"), _markFile(folder / "analytics-sent.json") {}

AnalyticsQueue::~AnalyticsQueue() {
  if (_fd >= 0) ::close(_fd);
}

std::uint64_t AnalyticsQueue::ReadMark() {
  if (!std::filesystem::exists(_markFile)) return 0;
  nlohmann::json doc = nlohmann::json::parse(ReadWhole(_markFile), nullptr, false);
  auto sent = doc.is_object() ? doc.find("lastSent") : doc.end();
  if (doc.is_object() && sent != doc.end() && sent->is_number_unsigned())
    return sent->get<std::uint64_t>();
  // Without the mark every queued event counts as undelivered: a repeat beats a loss.
  Log::Error(_markFile.string() + ": delivery mark cannot be read; kept as " +
             MoveAside(_markFile).string() + ", queued events will be sent again");
  return 0;
}

std::vector<AnalyticsEvent> AnalyticsQueue::Open() {
  std::uint64_t mark = ReadMark();
  std::vector<AnalyticsEvent> pending;
  std::string kept;
  std::uint64_t highest = mark;
  bool changed = false;
  if (std::filesystem::exists(_file)) {
    std::string text = ReadWhole(_file);
    changed = !text.empty() && text.back() != '\n';
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
      std::optional<AnalyticsEvent> event = AnalyticsEvent::FromLine(line);
      if (!event) {
        Log::Error(_file.string() + ":" + std::to_string(number) +
                   ": not an analytics event; kept in the queue, not sent");
      } else if (event->id <= mark) {
        changed = true;
        continue;
      } else {
        highest = std::max(highest, event->id);
        pending.push_back(*event);
      }
      kept += line + "\n";
    }
  }
  if (changed) WriteFileAtomically(_file, kept);
  std::filesystem::create_directories(_file.parent_path());
  _fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (_fd < 0) Fail(_file, "cannot open");
  _nextId = highest + 1;
  return pending;
}

void AnalyticsQueue::Append(const AnalyticsEvent& event) {
  if (_fd < 0) throw std::logic_error("The analytics queue is not open. Call Open() first.");
  std::string line = event.ToLine() + "\n";
  const char* data = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    ssize_t n = ::write(_fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(_file, "cannot write");
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(_fd) != 0) Fail(_file, "cannot flush");
  _nextId = event.id + 1;
}

void AnalyticsQueue::MarkSent(std::uint64_t id) {
  WriteFileAtomically(_markFile, nlohmann::json{{"lastSent", id}}.dump() + "\n");
}

}  // namespace puff
