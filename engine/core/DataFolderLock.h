#pragma once
// One game process per data folder: a lock on a file in it, held while the engine runs. A
// second process on the same folder would overwrite the first one's progress and repeat its
// analytics ids. The lock goes with the process, however it ends.

#include <chrono>
#include <filesystem>

namespace puff {

class DataFolderLock {
 public:
  // Throws std::runtime_error when another process holds the folder for longer than
  // kWaitForClosingGame. A folder where the lock file cannot be made (read-only) is not
  // locked: nothing can be stored there either.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  static constexpr const char* kFileName = "puffpush.lock";
  static constexpr std::chrono::milliseconds kWaitForClosingGame{1500};

 private:
  int _fd = -1;
};

}  // namespace puff
