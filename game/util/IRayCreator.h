/*
 * Lets callers obtain a ray without knowing how it is made.
 */
#pragma once

#include "engine/core/math/Ray.h"

namespace game {

class IRayCreator {
 public:
  virtual ~IRayCreator() = default;
  virtual puff::Ray CreateRay() = 0;
  virtual void Suicide() = 0;
};

}  // namespace game
