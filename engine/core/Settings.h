#pragma once
// Stored settings: text keys to integers, kept in one JSON file in the data folder. Changes
// reach the file at the end of the frame that made them and at exit.

#include <filesystem>
#include <map>
#include <string>

namespace puff {

class Settings {
 public:
  // Reads `file`; an unreadable file is moved aside, reported as an error, and the defaults used.
  explicit Settings(std::filesystem::path file);
  ~Settings();

  static Settings& Get();
  void MakeCurrent();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file if anything changed since the last write.
  void Save();

  const std::filesystem::path& file() const { return _file; }

 private:
  std::filesystem::path _file;
  std::map<std::string, int> _values;
  bool _dirty = false;
};

// The name the game code knows the store by.
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0) {
    return Settings::Get().GetInt(key, defaultValue);
  }
  static void SetInt(const std::string& key, int value) { Settings::Get().SetInt(key, value); }
  static bool HasKey(const std::string& key) { return Settings::Get().HasKey(key); }
  static void DeleteKey(const std::string& key) { Settings::Get().DeleteKey(key); }
  static void DeleteAll() { Settings::Get().DeleteAll(); }
  static void Save() { Settings::Get().Save(); }
};

}  // namespace puff
