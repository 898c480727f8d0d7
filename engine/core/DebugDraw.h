#pragma once
// Lines for debugging, collected during a frame and drawn by the renderer when there is one.

#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vec.h"

namespace puff {

struct DebugLine {
  Vec3 from, to;
  Color color;
  float width = 1;
  float remaining = 0;  // seconds of game time it stays; 0: this frame only
};

class DebugDraw {
 public:
  static void Line(Vec3 from, Vec3 to, Color color = {1, 1, 1, 1}, float width = 1,
                   float duration = 0);
  static const std::vector<DebugLine>& Lines();
  // Ages the lines by `dt` and drops the expired; the engine calls it at the end of a frame.
  static void EndFrame(float dt);
  static void Clear();
};

}  // namespace puff
