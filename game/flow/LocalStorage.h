#pragma once
// A small text-keyed store of whole numbers in "data.dt" of the data folder, kept as JSON and
// rewritten atomically on every Set. A file that cannot be read is an error for the caller,
// and is left as it is.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace game {

class LocalStorage {
 public:
  static std::filesystem::path StoredDataPath();

  static int Gold();
  static void SetGold(int value);
  static int Level();
  static void SetLevel(int value);

 private:
  // Loaded on first use; throws std::runtime_error naming the file when it cannot be read.
  static std::map<std::string, int>& Data();
  static int Get(const std::string& key, const std::function<int()>& init);
  static void Set(const std::string& key, int value);
  static void Save();

  struct Store {
    std::filesystem::path file;
    std::map<std::string, int> values;
  };
  // One store per data folder, so an engine started on another folder starts afresh.
  static inline std::optional<Store> _data;
};

}  // namespace game
