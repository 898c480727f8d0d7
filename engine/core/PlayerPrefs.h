#pragma once
// The stored settings under the name the game code knows them by.

#include <string_view>

#include "engine/core/Settings.h"

namespace puff {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0) {
    return Settings::Get().GetInt(key, defaultValue);
  }
  static void SetInt(std::string_view key, int value) { Settings::Get().SetInt(key, value); }
  static bool HasKey(std::string_view key) { return Settings::Get().HasKey(key); }
  static void DeleteKey(std::string_view key) { Settings::Get().DeleteKey(key); }
  static void DeleteAll() { Settings::Get().DeleteAll(); }
  static void Save() { Settings::Get().Save(); }
};

}  // namespace puff
