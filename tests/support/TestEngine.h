#pragma once
// A headless engine for one test: a fresh data folder, an assets folder the test can write
// scene and template files into, and a fixed frame time of 1/60 s.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "engine/core/Engine.h"

namespace puff::test {

// The folders a test program made, removed when it ends (CTest runs each test in a program of
// its own), so a run of the suite leaves nothing in the temporary folder. Only the process that
// made them removes them: a forked death-test child that exits must not take its parent's.
class TempFolders {
 public:
  ~TempFolders() {
    if (::getpid() != _owner) return;
    std::error_code ignored;
    for (const auto& dir : _made) std::filesystem::remove_all(dir, ignored);
  }
  // Safe to call from several threads at once; each call gets a folder no other call got
  // (two workers sharing one would see each other's files, and the first to end would remove
  // the other's).
  std::filesystem::path Make(const std::string& prefix) {
    std::lock_guard lock(_mutex);
    std::filesystem::path dir;
    do {
      dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(_rng()));
    } while (!std::filesystem::create_directory(dir));
    _made.push_back(dir);
    return dir;
  }

 private:
  std::mutex _mutex;
  pid_t _owner = ::getpid();
  std::mt19937_64 _rng{std::random_device{}()};
  std::vector<std::filesystem::path> _made;
};

inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
  static TempFolders folders;
  return folders.Make(prefix);
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// The whole file, or "" when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file's lines without their ends; none when it cannot be read.
inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class TestEngine {
 public:
  explicit TestEngine(EngineConfig config = {}) {
    if (config.assetsDir == "assets") config.assetsDir = MakeTempFolder("puff-assets");
    if (config.dataDir.empty()) config.dataDir = MakeTempFolder("puff-data");
    _assets = config.assetsDir;
    _data = config.dataDir;
    engine = std::make_unique<Engine>(config);
  }
  ~TestEngine() { engine.reset(); }

  const std::filesystem::path& assetsDir() const { return _assets; }
  const std::filesystem::path& dataDir() const { return _data; }
  void WriteAsset(const std::string& relativePath, const std::string& text) {
    WriteFile(_assets / relativePath, text);
  }

  World& world() { return engine->world(); }
  void Frames(int n) { engine->RunFrames(n); }

  std::unique_ptr<Engine> engine;

 private:
  std::filesystem::path _assets, _data;
};

}  // namespace puff::test
