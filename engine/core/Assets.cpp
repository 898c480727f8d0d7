/*
 * Turns asset names into checked file paths and fills structs from JSON files. Get returns the
 * instance that was constructed or made current last.
 */
#include "engine/core/Assets.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/core/internal/JsonFile.h"
#include "engine/core/internal/JsonSource.h"

namespace puff {

using detail::JsonFile;
using detail::JsonSource;

namespace {
Assets* g_assets = nullptr;
}

Assets::Assets(std::filesystem::path root) : _root(std::move(root)) { g_assets = this; }

Assets& Assets::Get() {
  if (!g_assets) throw std::logic_error("No asset folder. Is an Engine running?");
  return *g_assets;
}

void Assets::MakeCurrent() { g_assets = this; }

std::filesystem::path Assets::PathOf(const char* folder, const std::string& name,
                                     const char* extension) const {
  // Checked before the name is joined to the folder, so a name that is not plain never becomes a
  // path.
  if (!IsPlainAssetName(name)) {
    // Keeps an overlong name from flooding the message: of 200 characters the first 60 are shown,
    // then "...".
    std::string shown = name.size() > 60 ? name.substr(0, 60) + "..." : name;
    throw LoadError("asset name \"" + shown + "\" is not a plain name (at most " +
                    std::to_string(kMaxAssetNameLength) + " characters, no '/', '\\' or '..')");
  }
  auto path = _root / folder / (name + extension);
  // With an error code, a path that cannot be examined counts as missing and ends in LoadError,
  // not in a filesystem exception.
  std::error_code fault;
  if (!std::filesystem::exists(path, fault)) throw LoadError(path.string() + ": no such file");
  return path;
}

void Assets::ReadJsonFields(const std::filesystem::path& file, const TypeInfo& type, void* out) {
  std::string fileName = file.string();
  JsonFile::Refusing(fileName, [&] {
    nlohmann::json doc = JsonFile::Parse(file);
    JsonSource::IdMap none;
    type.ReadFields(out, JsonSource(doc, "", fileName, none, *this));
    return 0;
  });
}

}  // namespace puff
