#pragma once
// The stored settings under the name the game code knows them by.

#include <string>

#include "engine/core/Settings.h"

namespace puff {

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
