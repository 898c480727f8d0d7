#pragma once
// When the active stage's cannons will send blades across the lane of a man let go now: each
// cannon keeps its own beat, and a man takes a while to get up to speed.

#include "engine/core/math/Vec.h"

class BladeForecast {
 public:
  // Whether a blade will cross the lane of a man let go at `spot` now, running at `runSpeed`,
  // as he passes its cannon.
  static bool InTheWay(puff::Vec3 spot, float runSpeed);

  // Seconds a man let go now takes to run `distance` metres.
  static float SecondsToRun(float distance, float runSpeed);
};
