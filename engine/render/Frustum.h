#pragma once
// The six planes of a view-projection's clip volume, for dropping what cannot be seen before it
// is sent to the GPU. Works for the camera's perspective and the sun's orthographic box alike.

#include <array>

#include "engine/core/math/Mat4.h"

namespace puff {

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);

  // False only when the sphere lies wholly outside one of the planes.
  bool SphereVisible(Vec3 centre, float radius) const;

 private:
  struct Plane {
    Vec3 normal;
    float offset;
  };
  std::array<Plane, 6> _planes{};
};

}  // namespace puff
