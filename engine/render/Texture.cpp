/*
 * Holds a picture either as ready pixels or as a formula that becomes pixels on the first read.
 * Find tries the built-in names before the asset files, and Builtin keeps what it has made in a
 * map, so one name gives one shared object. Generate stores just the size and the formula; Made
 * later runs the formula, fills the image and drops the formula. An empty formula is therefore the
 * sign that the pixels are ready.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace puff {
namespace {

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255));
}

// Halfway between the edges gives 0.5 * 0.5 * 2 = 0.5. The edges must differ, since their distance
// is the divisor.
float SmoothStep(float edge0, float edge1, float x) {
  float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// A round dot with a soft rim, for particles.
Color SoftDot(float u, float v) {
  // Doubled, the distance is 1 at the middle of each side and about 1.41 in the corners, so the
  // dot fades out just at the border.
  float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
  float a = 1 - SmoothStep(0.55f, 1.0f, d);
  return {1, 1, 1, a};
}

// A paint splash: a wobbly blob and a few droplets around it, each variant its own shape.
Color Blot(int variant, float u, float v) {
  float x = u - 0.5f, y = v - 0.5f;
  float angle = std::atan2(y, x), d = std::hypot(x, y);
  float phase = static_cast<float>(variant) * 1.7f;
  // Whole multiples of the angle let the outline meet itself where atan2 jumps from pi to -pi. The
  // waves add at most 0.075, so the rim stays between 0.195 and 0.345.
  float rim = 0.27f + 0.035f * std::sin(5 * angle + phase) +
              0.025f * std::sin(9 * angle - 2 * phase) + 0.015f * std::sin(14 * angle + 3 * phase);
  float cover = 1 - SmoothStep(rim - 0.01f, rim + 0.01f, d);
  for (int i = 0; i < 5; ++i) {
    float a = phase * 2.3f + static_cast<float>(i) * 1.26f + 0.4f * std::sin(phase + i);
    // The farthest droplet ends at 0.42 + 0.045 + 0.008 = 0.473 from the centre, within the
    // picture's half width of 0.5.
    float r = 0.36f + 0.06f * std::sin(phase * 3 + static_cast<float>(i) * 2);
    float size = 0.03f + 0.015f * std::sin(phase + static_cast<float>(i) * 4);
    float dd = std::hypot(x - r * std::cos(a), y - r * std::sin(a));
    cover = std::max(cover, 1 - SmoothStep(size - 0.008f, size + 0.008f, dd));
  }
  return {1, 1, 1, cover};
}

// A cut gem seen from the side, white on clear in facets of different brightness, to be
// tinted: the crown above the girdle, the pavilion down to the point.
Color GemIcon(float u, float v) {
  constexpr float kGirdle = 0.64f, kTop = 0.86f, kPoint = 0.1f;
  float x = u - 0.5f;
  float halfWidth = 0;
  bool crown = v >= kGirdle;
  // Narrows from 0.46 at the girdle to 0.28 at the top. Above the top and below the point the
  // width stays 0, which comes out clear.
  if (crown && v <= kTop) halfWidth = 0.46f - (v - kGirdle) / (kTop - kGirdle) * 0.18f;
  if (!crown && v >= kPoint) halfWidth = 0.46f * (v - kPoint) / (kGirdle - kPoint);
  float inside = halfWidth - std::abs(x);
  if (inside <= 0) return Color{1, 1, 1, 0};
  // Scaled so the rim darkens below 1. At the girdle the added 0.02 gives 0.02 * 60 = 1.2, so no
  // dark line crosses the gem there.
  float edge = std::min(inside, crown ? std::min(kTop - v, v - kGirdle + 0.02f) : inside) * 60;
  float shade;
  if (crown) {
    shade = std::abs(x) < 0.14f ? 1.0f : (x < 0 ? 0.85f : 0.7f);
  } else {
    float across = x / std::max(halfWidth, 1e-3f);  // -1 .. 1 across the pavilion
    shade = across < -0.33f ? 0.78f : (across < 0.33f ? 0.92f : 0.62f);
  }
  // A dark rim keeps the shape on light backgrounds; a glint on the crown.
  if (edge < 1) shade *= 0.55f + 0.45f * edge;
  if (crown && x > -0.2f && x < -0.1f && v > 0.72f && v < 0.8f) shade = 1.25f;
  float a = std::min(1.0f, inside * 200);
  return Color{std::min(1.0f, shade), std::min(1.0f, shade), std::min(1.0f, shade), a};
}

// A five-pointed star, white on clear with a darker rim, point up.
Color Star(float u, float v) {
  constexpr float kPi = 3.14159265f;
  float x = u - 0.5f, y = v - 0.48f;
  float r = std::sqrt(x * x + y * y);
  float a = std::atan2(x, y);  // 0 straight up
  // Distance of the star's edge from the centre at this angle: alternating points and notches.
  float sector = std::fmod(a + 2 * kPi + kPi / 5, 2 * kPi / 5) - kPi / 5;
  float outer = 0.48f, inner = 0.2f;
  // 0 at a point and 1 at a notch, for which the next line gives 0.48 and 0.096 / 0.48 = 0.2.
  float t = std::abs(sector) / (kPi / 5);
  float edge = outer * inner / (inner + (outer - inner) * t);
  float inside = edge - r;
  if (inside <= 0) return Color{1, 1, 1, 0};
  float shade = inside < 0.035f ? 0.7f : (x < 0 ? 1.0f : 0.9f);
  return Color{shade, shade, shade, std::min(1.0f, inside * 150)};
}

std::shared_ptr<Texture> MakeBuiltin(std::string_view name) {
  if (name == "Star") return Texture::Generate(96, 96, Star, "Star");
  if (name == "GemIcon") return Texture::Generate(64, 64, GemIcon, "GemIcon");
  if (name == "White")
    return Texture::Generate(
        4, 4, [](float, float) { return Color{}; }, "White");
  if (name == "SoftDot") return Texture::Generate(64, 64, SoftDot, "SoftDot");
  if (name.size() == 5 && name.substr(0, 4) == "Blot" && name[4] >= '1' && name[4] <= '4') {
    int variant = name[4] - '0';
    // The formula runs long after this call returns, so it captures the variant by value.
    return Texture::Generate(
        128, 128, [variant](float u, float v) { return Blot(variant, u, v); }, std::string(name));
  }
  return nullptr;
}

}  // namespace

Texture::Texture(std::string name, Image image)
    : _name(std::move(name)), _width(image.width), _height(image.height), _image(std::move(image)) {}

Texture::Texture(std::string name, int width, int height, Shade shade)
    : _name(std::move(name)), _width(width), _height(height), _shade(std::move(shade)) {}

std::shared_ptr<Texture> Texture::Generate(int width, int height,
                                           const std::function<Color(float, float)>& shade,
                                           std::string name) {
  return std::shared_ptr<Texture>(new Texture(std::move(name), width, height, shade));
}

const Image& Texture::Made() const {
  if (!_shade) return _image;
  _image.width = _width;
  _image.height = _height;
  _image.rgba.resize(static_cast<std::size_t>(_width) * _height * 4);
  for (int row = 0; row < _height; ++row)
    for (int x = 0; x < _width; ++x) {
      // Sampled at pixel centres: with a width of 4, u is 0.125, 0.375, 0.625 and 0.875. Row 0 is
      // the top, so v is flipped.
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(_width);
      float v = 1 - (static_cast<float>(row) + 0.5f) / static_cast<float>(_height);
      Color c = _shade(u, v);
      std::uint8_t* p = &_image.rgba[(static_cast<std::size_t>(row) * _width + x) * 4];
      p[0] = ToByte(c.r);
      p[1] = ToByte(c.g);
      p[2] = ToByte(c.b);
      p[3] = ToByte(c.a);
    }
  // Cleared after the loop, so a formula that throws halfway is run again on the next read.
  _shade = nullptr;
  return _image;
}

std::shared_ptr<Texture> Texture::Builtin(std::string_view name) {
  static std::map<std::string, std::shared_ptr<Texture>, std::less<>> made;
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  auto texture = MakeBuiltin(name);
  // Unknown names are not stored; the null sends Find on to the asset files.
  if (texture) made.emplace(std::string(name), texture);
  return texture;
}

std::shared_ptr<Texture> Texture::Find(Assets& assets, const std::string& name) {
  if (auto builtin = Builtin(name)) return builtin;
  return assets.Load<Texture>(name);
}

Color Texture::GetPixel(int x, int y) const {
  const Image& image = Made();
  // The caller keeps x and y inside the picture; they are not checked here.
  const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::shared_ptr<Texture> AssetTraits<Texture>::Load(Assets&, const std::string& name,
                                                    const std::filesystem::path& file) {
  return std::make_shared<Texture>(name, Png::Read(file));
}

}  // namespace puff
