#pragma once
// A filled rectangle in its element's rectangle: a texture tinted by the colour, or the colour
// alone when no texture is set.

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace puff {

class RawImage : public Graphic {
 public:
  RawImage() : Graphic(Color{1, 1, 1, 1}, true) {}

  const TextureRef& texture() const { return _texture; }
  void SetTexture(TextureRef texture) { _texture = std::move(texture); }
  // Rounds the corners of a plain colour, in interface units.
  float cornerRadius() const { return _cornerRadius; }

  static void Describe(TypeBuilder<RawImage>& t) {
    DescribeGraphic(t);
    t.Field("texture", &RawImage::_texture).Field("cornerRadius", &RawImage::_cornerRadius);
  }

 private:
  TextureRef _texture;
  float _cornerRadius = 0;
};

}  // namespace puff
