#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/VersionedSetting.h"

namespace puff {

Collider::~Collider() {
  if (_world) _world->Leave(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  detail::SetVersioned(_isTrigger, trigger, _version);
  NeedsSync();
}

void Collider::SetCenter(Vec3 center) {
  detail::SetVersioned(_center, center, _version);
  NeedsSync();
}

void Collider::SetFriction(float friction) {
  detail::SetVersioned(_friction, friction, _version);
  NeedsSync();
}

void Collider::SetBounciness(float bounciness) {
  detail::SetVersioned(_bounciness, bounciness, _version);
  NeedsSync();
}

void Collider::NeedsSync() {
  if (_world) _world->List(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject().GetComponent<Rigidbody>();
}

void Collider::OnEnable() {
  Engine::Get().Installed<PhysicsWorld>().Join(*this);
}

void Collider::OnDisable() {
  if (_world) _world->Leave(*this);
}

}  // namespace puff
