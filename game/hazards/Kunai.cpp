#include "game/hazards/Kunai.h"

#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "game/hazards/CharacterDeath.h"

namespace game {

namespace {

constexpr float kHitEffectSeconds = 2;

}  // namespace

void Kunai::OnCollisionEnter(const puff::Collision& collision) {
  // Only the first thing it touches counts, even when it touches two in one step.
  if (gameObject().isDestroyed()) return;
  if (auto* death = collision.gameObject->GetComponent<CharacterDeath>()) death->Death();
  puff::World& world = puff::World::Get();
  if (_collisionVfx) {
    puff::Vec3 at = collision.contactCount() > 0 ? collision.GetContact(0).point
                                                 : transform().position();
    world.Destroy(world.Instantiate(*_collisionVfx, at), kHitEffectSeconds);
  }
  world.Destroy(gameObject());
}

PUFF_REGISTER_COMPONENT(Kunai)

}  // namespace game
