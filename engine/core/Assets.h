#pragma once
// Named assets under the assets folder: templates, materials, textures, sounds, scenes.
// Each kind lives in its own folder and is loaded once, then shared.

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/FieldSource.h"
#include "engine/core/Reflection.h"

namespace puff {

class Assets {
 public:
  explicit Assets(std::filesystem::path root);
  static Assets& Get();
  void MakeCurrent();

  const std::filesystem::path& root() const { return _root; }
  // The file of a named asset; throws LoadError for names that are not plain.
  std::filesystem::path PathOf(const char* folder, const std::string& name,
                               const char* extension) const;

  template <class T>
  std::shared_ptr<T> Load(const std::string& name) {
    auto key = std::make_pair(std::type_index(typeid(T)), name);
    auto it = _cache.find(key);
    if (it != _cache.end()) return std::static_pointer_cast<T>(it->second);
    auto path = PathOf(AssetTraits<T>::kFolder, name, AssetTraits<T>::kExtension);
    std::shared_ptr<T> asset = AssetTraits<T>::Load(*this, name, path);
    _cache.emplace(key, asset);
    return asset;
  }

  // Reads a JSON file whose top-level object holds the fields of `type`.
  void ReadJsonFields(const std::filesystem::path& file, const TypeInfo& type, void* out);

 private:
  struct KeyHash {
    std::size_t operator()(const std::pair<std::type_index, std::string>& k) const {
      return k.first.hash_code() ^ std::hash<std::string>()(k.second);
    }
  };
  std::filesystem::path _root;
  std::unordered_map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, KeyHash>
      _cache;
};

template <class T>
std::shared_ptr<T> LoadAssetByName(Assets& assets, const std::string& name) {
  return assets.Load<T>(name);
}

// For asset types that are plain structs with Describe, stored as JSON objects.
template <class T>
std::shared_ptr<T> LoadDescribedJson(Assets& assets, const std::filesystem::path& file) {
  auto asset = std::make_shared<T>();
  assets.ReadJsonFields(file, DescribedType<T>(), asset.get());
  return asset;
}

}  // namespace puff
