/*
 * Keeps a collider's settings and its membership of the physics world: setters only store the
 * value and list the collider, and the world's next sync carries it into Bullet.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace puff {

Collider::~Collider() {
  // Leave clears _world, so a collider that OnDisable already took out skips this.
  if (_world) _world->Leave(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  _isTrigger = trigger;
  SettingChanged();
}

void Collider::SetCenter(Vec3 center) {
  _center = center;
  SettingChanged();
}

void Collider::SetFriction(float friction) {
  _friction = friction;
  SettingChanged();
}

void Collider::SetBounciness(float bounciness) {
  _bounciness = bounciness;
  SettingChanged();
}

void Collider::SettingChanged() {
  ++_version;
  NeedsSync();
}

// Object moves come here directly and leave _version alone, so the sync skips the settings.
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
