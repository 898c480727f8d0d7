#pragma once
// The root of a screen-space interface. By default one interface unit is one screen pixel, so
// positions computed from screen points need no conversion; a canvas that scales with the
// screen size keeps its reference resolution's layout on other screens instead.

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Vec.h"

namespace puff {

// How a scaling canvas fits its reference layout to the screen: blend between following the
// width and the height, or take the smaller of the two scales so the whole reference layout
// always fits (a phone layout in a landscape window keeps its height).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

template <>
struct EnumNames<ScreenMatchMode> {
  static constexpr std::array<std::pair<std::string_view, ScreenMatchMode>, 2> kNames{{
      {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
      {"Expand", ScreenMatchMode::Expand},
  }};
};

class Canvas : public Component {
 public:
  // Screen pixels per interface unit.
  float scaleFactor() const;
  // The canvas in interface units: the screen size divided by the scale factor.
  Vec2 size() const;
  Vec2 referenceResolution() const { return _referenceResolution; }

  static void Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::_referenceResolution)
        .Field("scaleWithScreenSize", &Canvas::_scaleWithScreenSize)
        .Field("matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
        .Field("screenMatchMode", &Canvas::_screenMatchMode);
  }

 private:
  Vec2 _referenceResolution{1080, 1920};
  bool _scaleWithScreenSize = false;
  float _matchWidthOrHeight = 0;  // 0 follows the width, 1 the height
  ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
};

}  // namespace puff
