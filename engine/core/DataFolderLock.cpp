#include "engine/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace puff {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::filesystem::path file = folder / kFileName;
  _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (_fd < 0) _fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (_fd < 0) return;
  int result;
  do {
    result = ::flock(_fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return;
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
