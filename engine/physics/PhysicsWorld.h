#pragma once
// The physics world: a Bullet world behind a subsystem that the engine installs first when it
// starts and steps once per fixed step, after FixedUpdate.
//
// One step: carry code moves and setting changes into Bullet, apply the forces asked for,
// simulate, write the bodies' poses back to their objects, then compare the touching pairs with
// the previous step's and keep the new ones as events, ordered by the colliders' join order.
// Once the step has returned, the engine has the events handed out as OnCollisionEnter /
// OnTriggerEnter; a handler may destroy, hide, move or switch any body, as none of Bullet's
// work is under way.
//
// A scene that comes in has its colliders put into Bullet at the end of its load frame, by the
// same sync in the same join order, so its first step has nothing left to build.

#include <cstdint>
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/core/SubsystemSlot.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Vec.h"
#include "engine/physics/Physics.h"

namespace puff {

class Collider;
class Rigidbody;

class PhysicsWorld : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static constexpr SubsystemSlot kSlot = SubsystemSlot::Physics;
  using SlotType = PhysicsWorld;

  void FixedStep(float dt) override;
  void AfterFixedStep() override;
  void BeforeFirstStep() override;

  bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);

  // Seconds the last step spent inside Bullet's own simulation, for benchmarks.
  double lastSimulationSeconds() const;
  // The same over every step so far.
  double totalSimulationSeconds() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  void Join(Collider& collider);
  void Leave(Collider& collider);
  void List(Collider& collider);
  void List(Rigidbody& body);
  void Join(Rigidbody& body);
  void Leave(Rigidbody& body);
  Vec3 Velocity(const Rigidbody& body) const;
  Vec3 AngularVelocity(const Rigidbody& body) const;
  void SetVelocity(Rigidbody& body, Vec3 velocity);

  std::unique_ptr<Impl> _impl;
};

}  // namespace puff
