#include "engine/render/Frustum.h"

#include <cmath>

namespace puff {

// Each plane is the fourth row of the matrix plus or minus one of the others.
Frustum::Frustum(const Mat4& m) {
  int k = 0;
  for (int row = 0; row < 3; ++row)
    for (float sign : {1.0f, -1.0f}) {
      Vec3 n{m(3, 0) + sign * m(row, 0), m(3, 1) + sign * m(row, 1), m(3, 2) + sign * m(row, 2)};
      float d = m(3, 3) + sign * m(row, 3);
      float length = n.Length();
      if (length > 0) {
        n = n * (1 / length);
        d /= length;
      }
      _planes[static_cast<std::size_t>(k++)] = {n, d};
    }
}

bool Frustum::SphereVisible(Vec3 centre, float radius) const {
  for (const Plane& p : _planes)
    if (Dot(p.normal, centre) + p.offset < -radius) return false;
  return true;
}

}  // namespace puff
