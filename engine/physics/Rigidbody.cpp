#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/VersionedSetting.h"

namespace puff {
Rigidbody::~Rigidbody() {
  if (_world) _world->Leave(*this);
}

void Rigidbody::SetMass(float mass) {
  detail::SetVersioned(_mass, mass, _version);
  NeedsSync();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  detail::SetVersioned(_isKinematic, kinematic, _version);
  NeedsSync();
}

void Rigidbody::SetUseGravity(bool use) {
  detail::SetVersioned(_useGravity, use, _version);
  NeedsSync();
}

void Rigidbody::SetDrag(float drag) {
  detail::SetVersioned(_drag, drag, _version);
  NeedsSync();
}

void Rigidbody::SetAngularDrag(float drag) {
  detail::SetVersioned(_angularDrag, drag, _version);
  NeedsSync();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  _freezeRotationX = _freezeRotationY = _freezeRotationZ = freeze;
  ++_version;
  NeedsSync();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  detail::SetVersioned(_collisionDetectionMode, mode, _version);
  NeedsSync();
}

void Rigidbody::NeedsSync() {
  if (_world) _world->List(*this);
}

Vec3 Rigidbody::velocity() const {
  if (_isKinematic) return {};
  return _world ? _world->Velocity(*this) : _velocity;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (_isKinematic) return;
  if (_world) {
    _world->SetVelocity(*this, velocity);
  } else {
    _velocity = velocity;
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (_isKinematic) return {};
  return _world ? _world->AngularVelocity(*this) : _angularVelocity;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: _force += force; break;
    case ForceMode::Acceleration: _acceleration += force; break;
    case ForceMode::Impulse: SetVelocity(velocity() + force / mass()); break;
    case ForceMode::VelocityChange: SetVelocity(velocity() + force); break;
  }
}

void Rigidbody::OnEnable() {
  Engine::Get().Installed<PhysicsWorld>().Join(*this);
}

void Rigidbody::OnDisable() {
  if (_world) _world->Leave(*this);
}

PUFF_REGISTER_COMPONENT(Rigidbody)

}  // namespace puff
