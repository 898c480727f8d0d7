/*
 * Writes growing text to a file on a thread of its own, so that Append need not wait for the disk.
 * Append adds to _pending under the mutex; Run swaps that into _writing and writes it unlocked.
 * _handedOver and _done count batches, which lets KeepAs wait for its share. The first fault stays
 * in _fault, and later text is dropped.
 */
#include "ReplayStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

ReplayStream::ReplayStream(std::filesystem::path file, std::string header)
    : _path(std::move(file)),
      _pending(std::move(header)),
      _handedOver(1),
      _thread([this] { Run(); }) {}

ReplayStream::~ReplayStream() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_all();
  // Run leaves its loop only when nothing is pending, and must be done before the file is removed.
  _thread.join();
  std::error_code error;
  if (_keptAs.empty()) std::filesystem::remove(_path, error);
}

// `lines` comes back empty whether it was taken or dropped.
void ReplayStream::Append(std::string& lines) {
  if (lines.empty()) return;
  {
    std::lock_guard lock(_mutex);
    if (_fault.empty() && _pending.size() + lines.size() > kMaxBacklogBytes)
      _fault = _path.string() + ": the disk fell too far behind the game";
    if (!_fault.empty()) {
      lines.clear();
      return;
    }
    if (_pending.empty())
      std::swap(_pending, lines);
    else
      _pending += lines;
    ++_handedOver;
  }
  lines.clear();
  _wake.notify_one();
}

void ReplayStream::KeepAs(const std::filesystem::path& name) {
  std::unique_lock lock(_mutex);
  std::uint64_t wanted = _handedOver;
  _written.wait(lock, [&] { return _done >= wanted; });
  if (!_fault.empty()) throw std::runtime_error(_fault);
  std::error_code error;
  // On POSIX the open descriptor follows the renamed file, so later batches land there too.
  std::filesystem::rename(_path, name, error);
  if (error) throw std::runtime_error(name.string() + ": cannot keep: " + error.message());
  _keptAs = name;
}

void ReplayStream::Run() {
  std::unique_lock lock(_mutex);
  while (true) {
    _wake.wait(lock, [&] { return _stop || !_pending.empty(); });
    if (_pending.empty()) break;
    std::swap(_pending, _writing);
    // Covers every batch just swapped out: three merged Appends raise _done by three.
    std::uint64_t handedOver = _handedOver;
    bool failed = !_fault.empty();
    lock.unlock();
    // After a fault the batch is discarded but still counted, or KeepAs would wait forever.
    std::string fault = failed ? std::string() : WriteOut(_writing);
    _writing.clear();
    lock.lock();
    if (_fault.empty()) _fault = std::move(fault);
    _done = handedOver;
    _written.notify_all();
  }
  bool kept = !_keptAs.empty();
  lock.unlock();
  if (_fd < 0) return;
  if (kept) ::fsync(_fd);  // the run is over: a kept replay may take its time to reach the disk
  ::close(_fd);
}

std::string ReplayStream::WriteOut(const std::string& text) {
  if (_fd < 0) {
    std::error_code error;
    std::filesystem::create_directories(_path.parent_path(), error);
    // Truncated: whatever a run killed mid-way left here is not this run's.
    _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (_fd < 0) return _path.string() + ": cannot create: " + std::strerror(errno);
  }
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // May take less than asked: 4 of 10 bytes leaves 6 for the next round.
    ssize_t n = ::write(_fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::string fault = _path.string() + ": cannot write: " + std::strerror(errno);
      // A line cut short would spoil the replay: the file ends with the last whole write.
      [[maybe_unused]] int ignored = ::ftruncate(_fd, static_cast<off_t>(_goodBytes));
      return fault;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  _goodBytes += text.size();
  return {};
}
