/*
 * Pairs a start point with a direction, so that a distance gives a point along it.
 */
#pragma once

#include "engine/core/math/Vec.h"

namespace puff {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace puff
