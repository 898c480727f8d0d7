/*
 * Flings a body made of several rigid parts and has it destroyed three seconds after Start.
 */
#include "game/hazards/Ragdoll.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {

constexpr float kLifeSeconds = 3;
constexpr float kMinFlyFactor = 10;
constexpr float kMaxFlyFactor = 25;

}  // namespace

void Ragdoll::Start() { puff::World::Get().Destroy(gameObject(), kLifeSeconds); }

void Ragdoll::RagdollFly(puff::Vec3 dir) {
  // Drawn once, so that all parts get the same impulse; a dir of length 1 gives a strength between
  // 10 and 25.
  puff::Vec3 impulse = dir * puff::Random::Range(kMinFlyFactor, kMaxFlyFactor);
  for (puff::Rigidbody* body : gameObject().GetComponentsInChildren<puff::Rigidbody>())
    body->AddForce(impulse, puff::ForceMode::Impulse);
}

PUFF_REGISTER_COMPONENT(Ragdoll)

}  // namespace game
