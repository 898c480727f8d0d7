/*
 * Makes a ray from where the object stands at the call, along the stored direction scaled to unit
 * length.
 */
#include "game/util/RayCreator.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

puff::Ray RayCreator::CreateRay() {
  return {transform().position(), _dir.Normalized()};
}

void RayCreator::Suicide() {
  puff::World::Get().Destroy(*this);
}

PUFF_REGISTER_COMPONENT(RayCreator)

}  // namespace game
