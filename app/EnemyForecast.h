#pragma once
// Where the active stage's enemies will be when a man let go now reaches them: each moves
// sideways at its present speed and turns back at the walls.

#include "engine/core/math/Vec.h"

class EnemyForecast {
 public:
  // Whether an enemy will cross the lane of a man let go at `spot` now, when he gets to it.
  static bool InTheWay(puff::Vec3 spot);
};
