#pragma once
// How a surface looks: colour, main texture, lit or not, blended or not.
// Stored as assets/materials/NAME.json: {"color": "#ffcc33", "mainTexture": "Blot1", ...}.
// Renderers share a material until one asks for its own copy (Renderer::material()).

#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Color.h"
#include "engine/render/Texture.h"

namespace puff {

struct Material {
  PooledString name;
  Color color;
  TextureRef mainTexture;    // none: plain colour
  bool unlit = false;        // colour as is, no light
  bool transparent = false;  // alpha-blended, drawn after the solid objects

  static void Describe(TypeBuilder<Material>& t) {
    t.Field("color", &Material::color)
        .Field("mainTexture", &Material::mainTexture)
        .Field("unlit", &Material::unlit)
        .Field("transparent", &Material::transparent);
  }
};

using MaterialRef = std::shared_ptr<Material>;

template <>
struct AssetTraits<Material> {
  static constexpr const char* kFolder = "materials";
  static constexpr const char* kExtension = ".json";
  static constexpr const char* kKind = "material";
  static std::shared_ptr<Material> Load(Assets& assets, const std::string& name,
                                        const std::filesystem::path& file);
};

}  // namespace puff
