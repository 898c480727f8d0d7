#pragma once
// Helpers for interface tests: a phone-sized screen and vector comparisons.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/math/Vec.h"

namespace puff::test {

inline EngineConfig PhoneScreen(int width = 1080, int height = 1920) {
  EngineConfig config;
  config.screenWidth = width;
  config.screenHeight = height;
  return config;
}

inline void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace puff::test
