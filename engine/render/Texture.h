#pragma once
// An RGBA picture for materials: read from assets/textures/NAME.png or made in code.
// Files name textures by plain name; a few names are built in and need no file:
// "White", "SoftDot" (a round particle), "Blot1" to "Blot4" (paint splashes, white on clear),
// "GemIcon" (a cut gem from the side, white on clear, for the interface), "Star" (five points).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/math/Color.h"
#include "engine/render/GpuSlot.h"
#include "engine/render/Png.h"

namespace puff {

class Texture {
 public:
  Texture(std::string name, Image image);

  // Fills every pixel from `shade(u, v)`, u and v in [0, 1] at pixel centres, v = 0 at the bottom.
  // The pixels are made when first read (drawn or sampled), so a headless run never makes them.
  static std::shared_ptr<Texture> Generate(int width, int height,
                                           const std::function<Color(float u, float v)>& shade,
                                           std::string name = "generated");
  // A built-in texture by name, or null when `name` is not one.
  static std::shared_ptr<Texture> Builtin(std::string_view name);
  // A built-in texture, else assets/textures/NAME.png; throws LoadError when neither exists.
  static std::shared_ptr<Texture> Find(Assets& assets, const std::string& name);

  const std::string& name() const { return _name; }
  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<std::uint8_t>& pixels() const { return Made().rgba; }
  Color GetPixel(int x, int y) const;  // y from the top row

  const GpuSlot& gpu() const { return _gpu; }

 private:
  using Shade = std::function<Color(float u, float v)>;
  Texture(std::string name, int width, int height, Shade shade);
  const Image& Made() const;

  std::string _name;
  int _width = 0, _height = 0;
  mutable Image _image;
  mutable Shade _shade;  // until the pixels are made
  GpuSlot _gpu;
};

using TextureRef = std::shared_ptr<Texture>;

template <>
struct AssetTraits<Texture> {
  static constexpr const char* kFolder = "textures";
  static constexpr const char* kExtension = ".png";
  static constexpr const char* kKind = "texture";
  static std::shared_ptr<Texture> Load(Assets& assets, const std::string& name,
                                       const std::filesystem::path& file);
  // Files may name built-in textures as well as PNG files.
  static std::shared_ptr<Texture> Find(Assets& assets, const std::string& name) {
    return Texture::Find(assets, name);
  }
};

}  // namespace puff
