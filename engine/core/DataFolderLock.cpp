#include "engine/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace puff {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::filesystem::path file = folder / kFileName;
  _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (_fd < 0) _fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (_fd < 0) return;
  // A game that is just closing (its last save still being written) lets go within moments, so
  // a quick relaunch waits for it a little before calling the folder taken.
  auto giveUp = std::chrono::steady_clock::now() + kWaitForClosingGame;
  int result;
  for (;;) {
    result = ::flock(_fd, LOCK_EX | LOCK_NB);
    if (result == 0) return;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUp) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  bool held = errno == EWOULDBLOCK;
  ::close(_fd);
  _fd = -1;
  if (held)
    throw std::runtime_error("data folder " + folder.string() +
                             " is in use by another puffpush process; one game per folder "
                             "(--data-dir picks another)");
}

DataFolderLock::~DataFolderLock() {
  if (_fd >= 0) ::close(_fd);
}

}  // namespace puff
