#pragma once
// The id of this install, sent with every event: 32 random hex digits made once and kept in
// analytics-install-id in the data folder.

#include <filesystem>
#include <string>

namespace puff {

class InstallId {
 public:
  // Reads the kept id, or makes and keeps a new one (an unreadable file is moved aside).
  // Throws std::runtime_error when it cannot be kept.
  static std::string LoadOrCreate(const std::filesystem::path& folder);
  static bool IsValid(const std::string& id);
};

}  // namespace puff
