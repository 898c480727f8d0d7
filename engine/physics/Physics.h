#pragma once
// Queries against the physics world. Rays see every collider as it stands now, including ones
// added or moved by code since the last step.

#include <limits>

#include "engine/core/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace puff {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kAllLayers = -1;

  // Every layer except the one named "Ignore Raycast".
  static int DefaultRaycastLayers();

  // The first collider along the ray within maxDistance, on a layer of layerMask.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The engine-wide setting behind QueryTriggerInteraction::UseGlobal (project file:
  // physics.queriesHitTriggers, default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
};

}  // namespace puff
