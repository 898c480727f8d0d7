#pragma once
// Stored settings: text keys to integers, kept in one JSON file in the data folder. Changes are
// handed to a writing thread at the end of the frame that made them and are on disk within half
// a second; Flush and exit wait until they are. Keys and values are kept in the block pool, so
// that a key first set while a level plays (a win's progress) takes nothing from the heap.

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/BlockPool.h"
#include "engine/core/IntMapFile.h"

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

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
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
  bool IsKnown(std::string_view key) const;

  const std::filesystem::path& file() const { return _file; }

 private:
  using Keys = std::set<PooledString, std::less<>, PoolAllocator<PooledString>>;

  void Read();
  void Keep(const IntMap& read);
  // Setting or deleting `key` makes its value known.
  void Changed(std::string_view key);
  static void Forget(Keys& keys, std::string_view key);
  void LogWriterReports();

  std::filesystem::path _file;
  PooledIntMap _values;
  Keys _unknownKeys;
  Keys _changedKeys;
  bool _unreadable = false;  // the file is there but could not be read: nothing is written
  bool _valuesLost = false;  // the file was damaged whole: no stored value is known
  bool _dirty = false;
  std::string _text;  // the stored form, kept for its room
  std::unique_ptr<class BackgroundWriter> _writer;
};

}  // namespace puff
