/*
 * Loads a material from its JSON file, then names it after the asset, since Describe lists no name
 * field.
 */
#include "engine/render/Material.h"

namespace puff {

std::shared_ptr<Material> AssetTraits<Material>::Load(Assets& assets, const std::string& name,
                                                      const std::filesystem::path& file) {
  auto material = LoadDescribedJson<Material>(assets, file);
  material->name.assign(name);
  return material;
}

}  // namespace puff
