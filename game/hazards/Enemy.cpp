/*
 * Gives a body one push along its forward axis after a short delay, and on every physics step sets
 * its speed back to _moveSpeed while bending its direction towards the horizontal. A collision can
 * therefore turn it but not slow it for long.
 */
#include "game/hazards/Enemy.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "game/hazards/CharacterDeath.h"

namespace game {

namespace {

constexpr float kStartDelaySeconds = 0.2f;
constexpr float kLevelOutRate = 4;

}  // namespace

void Enemy::Awake() { _rb = GetComponent<puff::Rigidbody>(); }

void Enemy::Start() { StartCoroutine(AddForceCor()); }

puff::Routine Enemy::AddForceCor() {
  co_await puff::Seconds(kStartDelaySeconds);
  _rb->AddForce(transform().forward() * _moveSpeed, puff::ForceMode::Impulse);
}

void Enemy::FixedUpdate() {
  puff::Vec3 v = _rb->velocity();
  puff::Vec3 h{v.x, 0, v.z};
  if (h.Length() > _moveSpeed) h = h.Normalized() * _moveSpeed;
  _zxVelocity = h;
  // At a step of 0.02 s k is 0.08, so 8% of the vertical part is taken out before rescaling; the
  // clamp keeps a long step from overshooting.
  float k = std::clamp(puff::Time::fixedDeltaTime() * kLevelOutRate, 0.0f, 1.0f);
  puff::Vec3 b = v + (h - v) * k;
  float length = b.Length();
  // A body at rest has no direction to scale, so it stays at rest, as it does before the first
  // push.
  _rb->SetVelocity(length > 0.00001f ? b / length * _moveSpeed : puff::Vec3{});
}

void Enemy::OnCollisionEnter(const puff::Collision& collision) {
  if (auto* death = collision.gameObject->GetComponent<CharacterDeath>()) death->Death();
}

PUFF_REGISTER_COMPONENT(Enemy)

}  // namespace game
