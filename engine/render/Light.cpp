/*
 * Registers the Light component; main() searches the World again on each call and caches nothing.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace puff {

PUFF_REGISTER_COMPONENT(Light)

Light* Light::main() {
  return World::Get().FindObjectOfType<Light>();
}

Vec3 Light::direction() const {
  return transform().forward();
}

}  // namespace puff
