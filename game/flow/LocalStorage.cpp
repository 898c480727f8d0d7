#include "game/flow/LocalStorage.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/DataFolder.h"

namespace game {
namespace {

std::map<std::string, int> ReadStore(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object())
    throw std::runtime_error(file.string() + ": not a JSON object of whole numbers");
  std::map<std::string, int> values;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const nlohmann::json& v = it.value();
    if (!v.is_number_integer() || v.get<long long>() < std::numeric_limits<int>::min() ||
        v.get<long long>() > std::numeric_limits<int>::max())
      throw std::runtime_error(file.string() + ": key \"" + it.key() +
                               "\" does not hold a whole number");
    values[it.key()] = v.get<int>();
  }
  return values;
}

}  // namespace

std::filesystem::path LocalStorage::StoredDataPath() {
  return puff::DataFolder::Current() / "data.dt";
}

std::map<std::string, int>& LocalStorage::Data() {
  std::filesystem::path file = StoredDataPath();
  if (!_data || _data->file != file) {
    _data.reset();
    std::map<std::string, int> values;
    if (std::filesystem::exists(file)) values = ReadStore(file);
    _data = Store{file, std::move(values)};
  }
  return _data->values;
}

int LocalStorage::Get(const std::string& key, const std::function<int()>& init) {
  auto& data = Data();
  auto it = data.find(key);
  if (it != data.end()) return it->second;
  return data[key] = init();
}

void LocalStorage::Set(const std::string& key, int value) {
  Data()[key] = value;
  Save();
}

void LocalStorage::Save() {
  puff::WriteFileAtomically(_data->file, nlohmann::json(_data->values).dump() + "\n");
}

int LocalStorage::Gold() {
  return Get("gold", [] { return 0; });
}

void LocalStorage::SetGold(int value) {
  Set("gold", value);
}

int LocalStorage::Level() {
  int level = Get("level", [] { return 1; });
  return level == 0 ? 1 : level;
}

void LocalStorage::SetLevel(int value) {
  Set("level", value);
}

}  // namespace game
