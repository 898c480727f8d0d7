/*
 * Keeps one slot of pending contents that callers replace under the mutex, while a single thread
 * takes it, writes it with the lock released and then publishes the result. Two counters tie the
 * sides together: each handover raises `_handedOver`, and an attempt copies the count it covers
 * into `_settled`, which is how Flush knows that its contents were tried. A failed write goes back
 * into the slot unless newer contents already wait there.
 */
#include "engine/core/BackgroundWriter.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "engine/core/DataFolder.h"

namespace puff {

BackgroundWriter::BackgroundWriter(std::filesystem::path file)
    : _file(std::move(file)), _thread([this] { Run(); }) {
  // The thread already runs here, so the spares are filled under the lock it shares.
  std::lock_guard lock(_mutex);
  _spares.resize(kSpares);
  for (std::string& spare : _spares) spare.reserve(kRoom);
}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_all();
  _thread.join();
}

void BackgroundWriter::Write(std::string contents) {
  {
    std::lock_guard lock(_mutex);
    _pending = std::move(contents);
    ++_handedOver;
  }
  _wake.notify_all();
}

void BackgroundWriter::HandOver(std::string& contents) {
  {
    std::lock_guard lock(_mutex);
    if (_pending) {
      // The contents replaced here were never written; the caller gets their string back as its
      // spare.
      std::swap(*_pending, contents);
    } else {
      _pending = std::move(contents);
      if (!_spares.empty()) {
        contents = std::move(_spares.back());
        _spares.pop_back();
      }
    }
    ++_handedOver;
  }
  contents.clear();
  _wake.notify_all();
}

bool BackgroundWriter::Flush() {
  std::unique_lock lock(_mutex);
  std::uint64_t wanted = _handedOver;
  if (_settled >= wanted && (!_lastFailed || !_pending)) return !_lastFailed;
  // A failed write waiting out its pause is tried again now.
  std::uint64_t attempts = _attempts;
  _hurry = true;
  _wake.notify_all();
  // A write already under way may carry older contents, so a finished attempt alone is not enough:
  // the count must reach `wanted` too.
  _settledChanged.wait(lock, [&] { return _attempts > attempts && _settled >= wanted; });
  return !_lastFailed;
}

bool BackgroundWriter::FlushUnlessFailing() {
  {
    std::lock_guard lock(_mutex);
    if (_lastFailed) return false;
  }
  return Flush();
}

std::vector<std::string> BackgroundWriter::TakeReports() {
  std::lock_guard lock(_mutex);
  return std::exchange(_reports, {});
}

void BackgroundWriter::Run() {
  using Seconds = std::chrono::duration<double>;
  double backoff = 0;
  std::unique_lock lock(_mutex);
  while (true) {
    _wake.wait(lock, [&] { return _stop || _pending; });
    if (!_pending) return;
    // Gather what follows shortly after; while the folder refuses writes, wait longer.
    double pause = backoff > 0 ? backoff : kCoalesceSeconds;
    // New contents do not end this pause, so a steady stream of them cannot put the write off.
    _wake.wait_for(lock, Seconds(pause), [&] { return _stop || _hurry; });
    _hurry = false;
    std::string contents = std::move(*_pending);
    _pending.reset();
    // Read together with the contents: anything handed over during the write has a higher count
    // and stays unsettled.
    std::uint64_t handedOver = _handedOver;
    lock.unlock();
    std::string fault;
    try {
      WriteFileAtomically(_file, contents);
    } catch (const std::exception& e) {
      fault = e.what();
    }
    lock.lock();
    bool failed = !fault.empty();
    if (failed && !_lastFailed) {
      _reports.push_back("cannot store " + _file.filename().string() + " in " +
                         _file.parent_path().string() + " (" + fault +
                         "): progress will not be kept until it can be written; trying again");
    } else if (!failed && _lastFailed) {
      _reports.push_back(_file.parent_path().string() + " can be written again; progress is kept");
    }
    _lastFailed = failed;
    // Pauses after failures in a row run 0.5, 1, 2, 4, 8, 16, then 30 seconds.
    backoff = !failed       ? 0
              : backoff > 0 ? std::min(kMaxBackoffSeconds, backoff * 2)
                            : kFirstBackoffSeconds;
    if (failed && !_pending) {
      _pending = std::move(contents);
    } else if (_spares.size() < kSpares) {
      contents.clear();
      _spares.push_back(std::move(contents));
    }
    _settled = handedOver;
    ++_attempts;
    _settledChanged.notify_all();
    if (_stop) return;
  }
}

}  // namespace puff
