/*
 * Holds integer settings in memory, loads them from one file at construction and passes their text
 * to a background writer. Setters alter the map and mark it dirty; Save formats the whole map and
 * hands it over, and Flush also waits for the writer. When the file cannot be read, or a damaged
 * one cannot be moved aside, no writer is created and the map lives in memory alone. The
 * constructor, or MakeCurrent, chooses the instance that Get returns.
 */
#include "engine/core/Settings.h"

#include <stdexcept>

#include "engine/core/BackgroundWriter.h"
#include "engine/core/DataFolder.h"
#include "engine/core/IntMapFile.h"
#include "engine/core/Log.h"

namespace puff {
namespace {

Settings* g_settings = nullptr;

}  // namespace

Settings::Settings(std::filesystem::path file) : _file(std::move(file)) {
  g_settings = this;
  Read();
  // Read must come first, since it decides whether the file may be written; a null _writer is what
  // Save, Flush and AwaitWritten test for.
  if (!_unreadable) _writer = std::make_unique<BackgroundWriter>(_file);
  _text.reserve(BackgroundWriter::kRoom);
}

void Settings::Read() {
  std::error_code missing;
  // exists follows links, so a link to a missing target looks absent; the second test sends it on
  // to be read instead of treating it as a first run with no settings.
  if (!std::filesystem::exists(_file, missing) && !std::filesystem::is_symlink(_file, missing))
    return;
  std::string fault;
  std::optional<std::string> text = ReadWholeFile(_file, &fault);
  if (!text) {
    _unreadable = true;
    Log::Error(_file.string() + ": " + fault +
               "; playing on from memory: progress is not stored and no analytics are sent");
    return;
  }
  std::optional<SalvagedIntMap> salvaged = SalvageIntMap(*text);
  if (salvaged && salvaged->damagedKeys.empty()) {
    Keep(salvaged->values);
    return;
  }
  std::string what = "not a JSON object of whole numbers";
  if (salvaged) {
    what.clear();
    const char* first = salvaged->damagedKeys.size() == 1 ? "key \"" : "keys \"";
    for (const std::string& key : salvaged->damagedKeys)
      what += (what.empty() ? first : ", \"") + key + "\"";
    what += salvaged->damagedKeys.size() == 1 ? " does not hold a whole number"
                                              : " do not hold whole numbers";
  }
  std::string aside;
  try {
    aside = MoveAside(_file).string();
  } catch (const std::exception& moveFailure) {
    // Never overwrite what could not be kept aside.
    _unreadable = true;
    Log::Error(_file.string() + ": " + what + ", and it cannot be moved aside (" +
               moveFailure.what() + "); playing on from memory: progress is not stored");
    return;
  }
  if (!salvaged) {
    _valuesLost = true;
    Log::Error(_file.string() + ": " + what + "; kept as " + aside +
               ", starting from the defaults");
    return;
  }
  Keep(salvaged->values);
  // These keys read as their default, yet IsKnown reports false until each is set or deleted.
  for (const std::string& key : salvaged->damagedKeys) _unknownKeys.emplace(key);
  _dirty = true;  // the kept keys are stored again at once
  Log::Error(_file.string() + ": " + what + "; kept as " + aside + ", every other key kept");
}

Settings::~Settings() {
  Flush();
  _writer.reset();
  // Another instance may have become current since, and must stay so.
  if (g_settings == this) g_settings = nullptr;
}

Settings& Settings::Get() {
  if (!g_settings) throw std::logic_error("No stored settings. Is an Engine running?");
  return *g_settings;
}

void Settings::MakeCurrent() { g_settings = this; }

void Settings::Keep(const IntMap& read) {
  for (const auto& [key, value] : read) _values.emplace(key, value);
}

void Settings::Forget(Keys& keys, std::string_view key) {
  if (auto it = keys.find(key); it != keys.end()) keys.erase(it);
}

void Settings::Changed(std::string_view key) {
  Forget(_unknownKeys, key);
  // Needed only when no stored value is known: _changedKeys then lists the exceptions that IsKnown
  // accepts. The contains test avoids building a key that is already there.
  if ((_unreadable || _valuesLost) && !_changedKeys.contains(key)) _changedKeys.emplace(key);
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
  auto it = _values.find(key);
  return it == _values.end() ? defaultValue : it->second;
}

void Settings::SetInt(std::string_view key, int value) {
  // Runs even when the value turns out equal, because setting a key makes it known either way.
  Changed(key);
  auto it = _values.find(key);
  if (it == _values.end()) {
    _values.emplace(key, value);
  } else if (it->second == value) {
    return;
  } else {
    it->second = value;
  }
  _dirty = true;
}

bool Settings::HasKey(std::string_view key) const { return _values.contains(key); }

bool Settings::IsKnown(std::string_view key) const {
  if (_unknownKeys.contains(key)) return false;
  return !(_unreadable || _valuesLost) || _changedKeys.contains(key);
}

void Settings::DeleteKey(std::string_view key) {
  Changed(key);
  if (auto it = _values.find(key); it != _values.end()) {
    _values.erase(it);
    _dirty = true;
  }
}

void Settings::DeleteAll() {
  _unknownKeys.clear();
  if (_values.empty()) return;
  _values.clear();
  _dirty = true;
}

void Settings::Save() {
  if (_writer && _dirty) {
    FormatIntMap(_values, _text);
    _writer->HandOver(_text);
  }
  _dirty = false;
  LogWriterReports();
}

bool Settings::Flush() {
  Save();
  // With no writer there is nothing to wait for; the _unreadable test below still makes the result
  // false.
  bool stored = !_writer || _writer->Flush();
  LogWriterReports();
  return stored && !_unreadable;
}

bool Settings::AwaitWritten() {
  return _writer && _writer->FlushUnlessFailing();
}

void Settings::LogWriterReports() {
  if (!_writer) return;
  for (const std::string& line : _writer->TakeReports()) Log::Error(line);
}

}  // namespace puff
