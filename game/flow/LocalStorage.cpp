/*
 * Keeps named integers in memory, backed by one file in the data folder. Reads load the file on
 * first use, and each Set writes the whole map back.
 */
#include "game/flow/LocalStorage.h"

#include "engine/core/DataFolder.h"
#include "engine/core/IntMapFile.h"

namespace game {

std::filesystem::path LocalStorage::StoredDataPath() {
  return puff::DataFolder::Current() / "data.dt";
}

std::map<std::string, int>& LocalStorage::Data() {
  std::filesystem::path file = StoredDataPath();
  // The file is read again when the data folder has changed, so values from one folder never end
  // up in another.
  if (!_data || _data->file != file) {
    _data.reset();
    std::map<std::string, int> values;
    if (std::filesystem::exists(file)) values = puff::ReadIntMapFile(file);
    _data = Store{file, std::move(values)};
  }
  return _data->values;
}

int LocalStorage::Get(const std::string& key, const std::function<int()>& init) {
  auto& data = Data();
  auto it = data.find(key);
  if (it != data.end()) return it->second;
  // The default is kept in memory only; it reaches the file with the next Set.
  return data[key] = init();
}

void LocalStorage::Set(const std::string& key, int value) {
  Data()[key] = value;
  Save();
}

// Needs the map loaded already, which Set ensures by calling Data first.
void LocalStorage::Save() {
  puff::WriteFileAtomically(_data->file, puff::FormatIntMap(_data->values));
}

int LocalStorage::Gold() {
  return Get("gold", [] { return 0; });
}

void LocalStorage::SetGold(int value) {
  Set("gold", value);
}

int LocalStorage::Level() {
  int level = Get("level", [] { return 1; });
  // A stored 0 is read as level 1.
  return level == 0 ? 1 : level;
}

void LocalStorage::SetLevel(int value) {
  Set("level", value);
}

}  // namespace game
