/*
 * Names nine text placements and splits each into a column and a row by arithmetic on its value.
 */
#pragma once
// Where text sits in its rectangle.

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Reflection.h"

namespace puff {

// The order matters: each value is row * 3 + column, so LowerCenter is 7, giving column 7 % 3 = 1
// and row 7 / 3 = 2.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 left, 1 centre, 2 right; 0 upper, 1 middle, 2 lower.
constexpr int HorizontalPart(TextAnchor a) {
  return static_cast<int>(a) % 3;
}
constexpr int VerticalPart(TextAnchor a) {
  return static_cast<int>(a) / 3;
}

template <>
struct EnumNames<TextAnchor> {
  // Adding or renaming a placement means updating this table too.
  static constexpr std::array<std::pair<std::string_view, TextAnchor>, 9> kNames{{
      {"UpperLeft", TextAnchor::UpperLeft},
      {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},
      {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter},
      {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},
      {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight},
  }};
};

}  // namespace puff
