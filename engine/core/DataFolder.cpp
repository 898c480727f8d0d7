/*
 * Picks the folder for the user's data and replaces files in it whole. The current folder starts
 * as the default and stays until SetCurrent changes it. A write goes through a temporary with a
 * fixed name, so two writes to the same path must not overlap.
 */
#include "engine/core/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace puff {
namespace {

std::filesystem::path& CurrentFolder() {
  // Worked out once, on first use; later changes to the environment have no effect.
  static std::filesystem::path folder = DataFolder::Default();
  return folder;
}

[[noreturn]] void Fail(const std::filesystem::path& path, const char* what) {
  throw std::runtime_error(path.string() + ": " + what + ": " + std::strerror(errno));
}

}  // namespace

std::filesystem::path DataFolder::Default() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "puffpush";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "puffpush";
  return std::filesystem::current_path() / "puffpush-data";
}

const std::filesystem::path& DataFolder::Current() { return CurrentFolder(); }

void DataFolder::SetCurrent(std::filesystem::path folder) { CurrentFolder() = std::move(folder); }

void WriteFileAtomically(const std::filesystem::path& path, const std::string& contents) {
  // A bare file name lies in the current folder.
  std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::filesystem::create_directories(folder);
  std::filesystem::path temp = path;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail(temp, "cannot create");
  // A half-written temporary (a full disk) is not left behind.
  auto abandon = [&](const char* what) {
    // close and unlink may overwrite errno, which Fail reads for its message.
    int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = error;
    Fail(temp, what);
  };
  const char* data = contents.data();
  std::size_t left = contents.size();
  // write may take less than asked: 4 of 10 bytes leaves 6, starting at offset 4.
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) abandon("cannot write");
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // Must precede the rename, or a crash could leave the new name on contents that never reached
  // the disk.
  if (::fsync(fd) != 0) abandon("cannot flush");
  // The descriptor must not be closed twice, so this path cleans up without abandon.
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    Fail(temp, "cannot close");
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    Fail(path, "cannot replace");
  }
  // The rename itself must reach the disk too.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The file is already replaced by now, so a failure here is not reported.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::filesystem::path MoveAside(const std::filesystem::path& path) {
  // Takes the first free number: with ".corrupt-1" present, the file becomes ".corrupt-2".
  for (int i = 1;; ++i) {
    std::filesystem::path aside = path;
    aside += ".corrupt-" + std::to_string(i);
    if (std::filesystem::exists(aside)) continue;
    std::filesystem::rename(path, aside);
    return aside;
  }
}

}  // namespace puff
