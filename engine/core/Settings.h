#pragma once
// Stored settings: text keys to integers, kept in one JSON file in the data folder. Changes are
// handed to a writing thread at the end of the frame that made them and are on disk within half
// a second; Flush and exit wait until they are.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace puff {

class Settings {
 public:
  // Reads `file`. A damaged file is moved aside and reported, and every key that still holds a
  // whole number is kept. A file that exists but cannot be read is left alone: the game runs on
  // from memory and stores nothing.
  explicit Settings(std::filesystem::path file);
  ~Settings();

  static Settings& Get();
  void MakeCurrent();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Hands the values to the writing thread if anything changed; does not wait.
  void Save();
  // Saves and waits until the file is on disk; false when it could not be written.
  bool Flush();
  // Waits until what Save handed over is on disk, handing over nothing new; callable from any
  // thread, so that other stores can keep their writes behind the settings'. False when it is
  // not on disk: the file cannot be written now, or is never written this run.
  bool AwaitWritten();
  // False while the stored value of `key` is not known this run: the file could not be read or
  // was damaged whole, or held something other than a whole number there. Setting or deleting
  // the key makes it known.
  bool IsKnown(const std::string& key) const;

  const std::filesystem::path& file() const { return _file; }

 private:
  void Read();
  void LogWriterReports();

  std::filesystem::path _file;
  std::map<std::string, int> _values;
  std::set<std::string> _unknownKeys;
  std::set<std::string> _changedKeys;
  bool _unreadable = false;  // the file is there but could not be read: nothing is written
  bool _valuesLost = false;  // the file was damaged whole: no stored value is known
  bool _dirty = false;
  std::string _text;  // the stored form, kept for its room
  std::unique_ptr<class BackgroundWriter> _writer;
};

}  // namespace puff
