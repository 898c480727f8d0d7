/*
 * Static front for raycasts in the engine's installed physics world and for the project-wide
 * trigger setting.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace puff {

int Physics::DefaultRaycastLayers() {
  int ignore = LayerMask::NameToLayer("Ignore Raycast");
  // A negative index means no such layer and must not be shifted. Index 2, for example, gives ~4:
  // every bit set except bit 2.
  return ignore < 0 ? kAllLayers : ~(1 << ignore);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Engine::Get().Installed<PhysicsWorld>().Raycast(ray, &hit, maxDistance, layerMask,
                                                         triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // With a null hit the world reports only whether something was struck and fills in no details.
  return Engine::Get().Installed<PhysicsWorld>().Raycast(ray, nullptr, maxDistance, layerMask,
                                                         triggers);
}

bool Physics::queriesHitTriggers() {
  return ProjectSettings::Get().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  // Raycasts that pass UseGlobal read this setting on each call, so a change applies from the next
  // one.
  ProjectSettings::Get().queriesHitTriggers = hit;
}

}  // namespace puff
