#pragma once
// Key frames that move an object's children by name: position, rotation (Euler degrees) and
// scale, sampled linearly between keys. Stored as assets/animations/NAME.json:
//
//   {"length": 0.6, "loop": true,
//    "curves": [{"path": "LegL", "property": "rotation",
//                "keys": [{"t": 0, "v": [30, 0, 0]}, {"t": 0.3, "v": [-30, 0, 0]},
//                         {"t": 0.6, "v": [30, 0, 0]}]}]}
//
// A path names a child of the animated object ("" is the object itself); "Body/Head" goes
// down two levels.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Vec.h"

namespace puff {

enum class AnimatedProperty { Position, Rotation, Scale };

template <>
struct EnumNames<AnimatedProperty> {
  static constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 3> kNames{{
      {"position", AnimatedProperty::Position},
      {"rotation", AnimatedProperty::Rotation},
      {"scale", AnimatedProperty::Scale},
  }};
};

struct AnimationKey {
  float time = 0;
  Vec3 value;
  static void Describe(TypeBuilder<AnimationKey>& t) {
    t.Field("t", &AnimationKey::time).Field("v", &AnimationKey::value);
  }
};

struct AnimationCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<AnimationKey> keys;  // by time
  // Linear between keys; before the first and after the last key the end values hold.
  Vec3 Sample(float time) const;
  static void Describe(TypeBuilder<AnimationCurve>& t) {
    t.Field("path", &AnimationCurve::path)
        .Field("property", &AnimationCurve::property)
        .Field("keys", &AnimationCurve::keys);
  }
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationCurve> curves;

  static void Describe(TypeBuilder<AnimationClip>& t) {
    t.Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("curves", &AnimationClip::curves);
  }
};

using AnimationClipRef = std::shared_ptr<AnimationClip>;

template <>
struct AssetTraits<AnimationClip> {
  static constexpr const char* kFolder = "animations";
  static constexpr const char* kExtension = ".json";
  static constexpr const char* kKind = "animation clip";
  static std::shared_ptr<AnimationClip> Load(Assets& assets, const std::string& name,
                                             const std::filesystem::path& file);
};

}  // namespace puff
