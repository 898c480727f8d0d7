#pragma once
// Arithmetic that stops at the ends of the range instead of wrapping or overflowing: stored
// progress, touch counts and shown masses and hit points stay sane whatever a save or a scene
// holds.

#include <cmath>
#include <limits>

namespace game::Saturating {

inline int Add(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// Truncated towards zero, clamped to the int range; NaN gives 0.
inline int ToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// A sum of masses or hit points that stays finite.
inline float Sum(float a, float b) {
  float sum = a + b;
  if (std::isnan(sum)) return 0;
  if (sum > std::numeric_limits<float>::max()) return std::numeric_limits<float>::max();
  if (sum < std::numeric_limits<float>::lowest()) return std::numeric_limits<float>::lowest();
  return sum;
}

// A share clamped to [0, 1]; NaN (0/0, infinity/infinity) counts as 0.
inline float Fraction(float value) {
  if (!(value > 0)) return 0;
  return value < 1 ? value : 1;
}

}  // namespace game::Saturating
