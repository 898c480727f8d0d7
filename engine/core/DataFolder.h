#pragma once
// The user's data folder and safe writes into it.

#include <filesystem>
#include <string>

namespace puff {

class DataFolder {
 public:
  // $XDG_DATA_HOME/puffpush, else ~/.local/share/puffpush, else ./puffpush-data.
  static std::filesystem::path Default();
  static const std::filesystem::path& Current();
  static void SetCurrent(std::filesystem::path folder);
};

// Writes `contents` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so a crash leaves either the old or the new contents. Throws std::runtime_error.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& contents);

// Renames an unreadable file out of the way ("name.corrupt-1", "-2", ...); returns the new path.
std::filesystem::path MoveAside(const std::filesystem::path& path);

}  // namespace puff
