#pragma once
// A simulated body. It takes its shape from the first collider on its object; the step writes
// its pose back to the object, and a code move of the object carries the body along.
// Setting changes (kinematic switch, mass, drag...) apply from the next step.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Vec.h"

namespace puff {

class PhysicsWorld;
namespace detail {
struct PhysicsProxy;
}

enum class ForceMode {
  Force,           // mass x distance / s², over the next step
  Acceleration,    // distance / s², over the next step, whatever the mass
  Impulse,         // mass x distance / s, at once
  VelocityChange,  // distance / s, at once, whatever the mass
};

enum class CollisionDetectionMode { Discrete, Continuous };

template <>
struct EnumNames<CollisionDetectionMode> {
  static constexpr std::array<std::pair<std::string_view, CollisionDetectionMode>, 2> kNames{
      {{"Discrete", CollisionDetectionMode::Discrete},
       {"Continuous", CollisionDetectionMode::Continuous}}};
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  static constexpr float kMinimumMass = 1e-7f;

  float mass() const { return std::max(_mass, kMinimumMass); }
  void SetMass(float mass);
  // A kinematic body is held where it is, moved only through its transform, and pushed by nothing.
  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return _freezeRotationX && _freezeRotationY && _freezeRotationZ; }
  void SetFreezeRotation(bool freeze);
  CollisionDetectionMode collisionDetectionMode() const { return _collisionDetectionMode; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  // Zero while kinematic.
  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 angularVelocity() const;  // radians / s
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::_mass)
        .Field("isKinematic", &Rigidbody::_isKinematic)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("drag", &Rigidbody::_drag)
        .Field("angularDrag", &Rigidbody::_angularDrag)
        .Field("freezeRotationX", &Rigidbody::_freezeRotationX)
        .Field("freezeRotationY", &Rigidbody::_freezeRotationY)
        .Field("freezeRotationZ", &Rigidbody::_freezeRotationZ)
        .Field("collisionDetectionMode", &Rigidbody::_collisionDetectionMode);
  }

 private:
  friend class PhysicsWorld;
  // Every setter: bumps the version and lists this body for the world's next look at settings,
  // while it is in one.
  void SettingChanged();

  // What every step reads, first and together: the forces, the velocity, the pose write-back.
  detail::PhysicsProxy* _proxy = nullptr;  // the first collider's, owned by the world
  PhysicsWorld* _world = nullptr;          // while enabled
  Vec3 _force;                             // for the next step, then cleared
  Vec3 _acceleration;
  float _mass = 1;
  bool _isKinematic = false;

  bool _useGravity = true;
  float _drag = 0;
  float _angularDrag = 0.05f;
  bool _freezeRotationX = false;
  bool _freezeRotationY = false;
  bool _freezeRotationZ = false;
  CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;

  unsigned _version = 0;  // bumped by every setting change; the world applies it at the next step
  std::uint64_t _joinOrder = 0;  // the latest join's place: orders the world's looks
  bool _listed = false;          // for the world's next look
  Vec3 _velocity;  // kept here while no simulated body exists
  Vec3 _angularVelocity;
};

}  // namespace puff
