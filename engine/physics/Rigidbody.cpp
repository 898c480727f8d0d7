/*
 * Keeps a body's settings and pending forces and links them to the physics world. A setter only
 * stores its value and marks the change, which the world picks up later. Velocity is read and
 * written through the world while the body is in one, and in the body's own fields otherwise.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace puff {
Rigidbody::~Rigidbody() {
  if (_world) _world->Leave(*this);
}

// The raw value is kept and mass() raises it on reading, so a mass of 0 reads as 1e-7.
void Rigidbody::SetMass(float mass) {
  _mass = mass;
  SettingChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  _isKinematic = kinematic;
  SettingChanged();
}

void Rigidbody::SetUseGravity(bool use) {
  _useGravity = use;
  SettingChanged();
}

void Rigidbody::SetDrag(float drag) {
  _drag = drag;
  SettingChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = drag;
  SettingChanged();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  _freezeRotationX = _freezeRotationY = _freezeRotationZ = freeze;
  SettingChanged();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  _collisionDetectionMode = mode;
  SettingChanged();
}

void Rigidbody::SettingChanged() {
  ++_version;
  if (_world) _world->List(*this);
}

Vec3 Rigidbody::velocity() const {
  if (_isKinematic) return {};
  return _world ? _world->Velocity(*this) : _velocity;
}

// Ignored while kinematic, so impulses and velocity changes from AddForce are dropped then too.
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

// Force and Acceleration add up until the next step, while the other two change the velocity at
// once: an impulse of 6 on a mass of 2 adds 3. The minimum in mass() keeps that division from
// being by zero.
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
