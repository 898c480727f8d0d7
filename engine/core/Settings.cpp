#include "engine/core/Settings.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

namespace puff {
namespace {

Settings* g_settings = nullptr;

// Only an object of whole numbers that fit an int is a settings file.
bool Parse(const std::string& text, std::map<std::string, int>& out) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!it.value().is_number_integer()) return false;
    auto v = it.value().get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out[it.key()] = static_cast<int>(v);
  }
  return true;
}

}  // namespace

Settings::Settings(std::filesystem::path file) : _file(std::move(file)) {
  g_settings = this;
  if (!std::filesystem::exists(_file)) return;
  std::ifstream in(_file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::map<std::string, int> values;
  if (in && Parse(text.str(), values)) {
    _values = std::move(values);
    return;
  }
  in.close();
  std::string aside;
  try {
    aside = MoveAside(_file).string();
  } catch (const std::exception& e) {
    aside = std::string("(could not move it: ") + e.what() + ")";
  }
  Log::Error(_file.string() + ": stored settings cannot be read; kept as " + aside +
             ", starting from the defaults");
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
  nlohmann::json doc(_values);
  WriteFileAtomically(_file, doc.dump(2) + "\n");
  _dirty = false;
}

}  // namespace puff
