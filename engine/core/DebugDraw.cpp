/*
 * Holds the debug lines in one static list shared by the whole process.
 */
#include "engine/core/DebugDraw.h"

namespace puff {
namespace {
std::vector<DebugLine>& Store() {
  static std::vector<DebugLine> lines;
  return lines;
}
}  // namespace

void DebugDraw::Line(Vec3 from, Vec3 to, Color color, float width, float duration) {
  Store().push_back({from, to, color, width, duration});
}

const std::vector<DebugLine>& DebugDraw::Lines() { return Store(); }

void DebugDraw::EndFrame(float dt) {
  auto& lines = Store();
  std::erase_if(lines, [dt](DebugLine& l) {
    l.remaining -= dt;
    // With dt 0.02, a duration of 0.05 falls to 0.03, 0.01, then -0.01, and goes at the third
    // EndFrame.
    return l.remaining < 0;
  });
}

void DebugDraw::Clear() { Store().clear(); }

}  // namespace puff
