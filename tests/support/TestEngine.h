#pragma once
// A headless engine for one test: a fresh data folder, an assets folder the test can write
// scene and template files into, and a fixed frame time of 1/60 s.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Engine.h"

namespace puff::test {

inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
  static std::mt19937_64 rng(std::random_device{}());
  auto dir = std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(rng()));
  std::filesystem::create_directories(dir);
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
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
