#pragma once
// Writes one file atomically on a thread of its own, so that no frame waits on the disk.
// Contents handed over close together are written once, the latest winning; each reaches the
// disk within kCoalesceSeconds plus the time of the write. A write that fails is reported once
// and tried again after pauses that double up to kMaxBackoffSeconds, not once per change.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace puff {

class BackgroundWriter {
 public:
  static constexpr double kCoalesceSeconds = 0.1;
  static constexpr double kFirstBackoffSeconds = 0.5;
  static constexpr double kMaxBackoffSeconds = 30;
  // Room kept for HandOver from the start, so that the first writes take nothing from the heap.
  static constexpr std::size_t kRoom = 4096;
  // Strings kept for HandOver to give back: one may be on its way to the disk while the next
  // contents wait, and the caller still gets one with room.
  static constexpr std::size_t kSpares = 2;

  explicit BackgroundWriter(std::filesystem::path file);
  // Makes one last attempt at what is pending, then stops.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  void Write(std::string contents);
  // Hands `contents` over and gives back in it, emptied, the room of contents handed over before:
  // a caller that keeps one string for its writes stops asking the heap for new ones.
  void HandOver(std::string& contents);
  // Blocks until everything handed over is on disk (true) or its attempt failed (false).
  // Callable from any thread.
  bool Flush();
  // As Flush, but while the last write failed answers false at once: a write waiting out its
  // pause is not hurried, so that asking often does not undo the backoff.
  bool FlushUnlessFailing();
  // Lines for the log, made on the writing thread; the caller logs them on its own.
  std::vector<std::string> TakeReports();

 private:
  void Run();

  std::filesystem::path _file;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _settledChanged;
  std::optional<std::string> _pending;
  std::vector<std::string> _spares;  // written contents, emptied, for HandOver to give back
  std::uint64_t _handedOver = 0;  // counts Write calls
  std::uint64_t _settled = 0;     // the last count whose contents were tried
  std::uint64_t _attempts = 0;
  bool _lastFailed = false;
  bool _hurry = false;
  bool _stop = false;
  std::vector<std::string> _reports;
  std::thread _thread;  // last: starts once everything above exists
};

}  // namespace puff
