#include "engine/core/Settings.h"

#include <stdexcept>

#include "engine/core/DataFolder.h"
#include "engine/core/IntMapFile.h"
#include "engine/core/Log.h"

namespace puff {
namespace {

Settings* g_settings = nullptr;

}  // namespace

Settings::Settings(std::filesystem::path file) : _file(std::move(file)) {
  g_settings = this;
  if (!std::filesystem::exists(_file)) return;
  try {
    _values = ReadIntMapFile(_file);
  } catch (const std::runtime_error& e) {
    std::string aside;
    try {
      aside = MoveAside(_file).string();
    } catch (const std::exception& moveFailure) {
      aside = std::string("(could not move it: ") + moveFailure.what() + ")";
    }
    Log::Error(std::string(e.what()) + "; the stored settings were kept as " + aside +
               ", starting from the defaults");
  }
}

Settings::~Settings() {
  try {
    Save();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
  if (g_settings == this) g_settings = nullptr;
}

Settings& Settings::Get() {
  if (!g_settings) throw std::logic_error("No stored settings. Is an Engine running?");
  return *g_settings;
}

void Settings::MakeCurrent() { g_settings = this; }

int Settings::GetInt(const std::string& key, int defaultValue) const {
  auto it = _values.find(key);
  return it == _values.end() ? defaultValue : it->second;
}

void Settings::SetInt(const std::string& key, int value) {
  auto [it, inserted] = _values.try_emplace(key, value);
  if (!inserted && it->second == value) return;
  it->second = value;
  _dirty = true;
}

bool Settings::HasKey(const std::string& key) const { return _values.count(key) > 0; }

void Settings::DeleteKey(const std::string& key) {
  if (_values.erase(key) > 0) _dirty = true;
}

void Settings::DeleteAll() {
  if (_values.empty()) return;
  _values.clear();
  _dirty = true;
}

void Settings::Save() {
  if (!_dirty) return;
  WriteFileAtomically(_file, FormatIntMap(_values));
  _dirty = false;
}

}  // namespace puff
