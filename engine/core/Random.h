#pragma once
// One seedable random stream for the whole game, so that a run is repeatable from its seed.

#include <cstdint>
#include <string_view>

namespace puff {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  // Starts the stream again from the last InitState seed and `name`: the same seed and name
  // always give the same numbers, whatever was drawn before.
  static void Restart(std::string_view name);
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform in [min, max); returns min when the range is empty.
  static int Range(int min, int max);
  // Uniform in [0, 1].
  static float Value();
};

}  // namespace puff
