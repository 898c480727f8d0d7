#pragma once
// One seedable random stream for the whole game, so that a run is repeatable from its seed.

#include <cstdint>

namespace puff {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform in [min, max); returns min when the range is empty.
  static int Range(int min, int max);
  // Uniform in [0, 1].
  static float Value();
};

}  // namespace puff
