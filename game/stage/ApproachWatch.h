#pragma once
// How close each man has come to a point, and when he last came closer: a running man who has
// come no closer for a while is stuck (wedged, knocked against a wall) and will never arrive.

#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vec.h"

namespace game {

class Character;

class ApproachWatch {
 public:
  static constexpr float kStuckSeconds = 3;

  // Whether `man` still comes closer to `target`; `now` in seconds of game time. A man not yet
  // running (still under the finger) will come when let go: no clock runs for him.
  bool StillApproaching(Character& man, puff::Vec3 target, double now);

 private:
  static constexpr float kProgress = 0.05f;
  struct Approach {
    puff::Ref<Character> man;
    float closest;
    double since;
  };
  puff::PooledVector<Approach> _approaches;
};

}  // namespace game
