#pragma once
// Shared by the fuzz harnesses: a scratch folder on a RAM disk where one exists (the readers
// take files, and writes there cost no disk flush), and a headless engine on the game's assets.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace puff::fuzz {

inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    auto path = base / ("puffpush-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    Log::SetConsole(false);  // refusals are expected by the million
    return path;
  }();
  return folder;
}

// A fresh, empty folder in the scratch space.
inline std::filesystem::path FreshFolder(const char* name) {
  auto folder = Scratch() / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

inline EngineConfig GameConfig() {
  EngineConfig config;
  config.assetsDir = std::filesystem::path(PUFF_SOURCE_DIR) / "assets";
  config.dataDir = Scratch() / "data";
  return config;
}

}  // namespace puff::fuzz
