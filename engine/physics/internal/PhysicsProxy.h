#pragma once
// What a collider and its body are to Bullet. Only the physics world makes, reads and destroys
// proxies; a Collider and a Rigidbody hold a pointer to theirs and nothing more.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>

#include "engine/core/BlockPool.h"
#include "engine/core/math/Quat.h"
#include "engine/core/math/Vec.h"
#include "engine/physics/Collider.h"

namespace puff {

class Rigidbody;

namespace detail {

// One enabled collider in Bullet. `object` is a btRigidBody when the collider is the shape of
// its object's body, otherwise a static collision object. The versions, flags, centre and pose
// are what Bullet holds now; the sync compares them with the components. The collider's id and
// object are kept here too, so that the pair filter and the contact pass read the proxies alone.
struct PhysicsProxy : PooledMemory {
  // What the steps read, first and together: the pose write-back, the forces, the pair filter
  // and the contact pass. The shape comes before the object, which is destroyed first.
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> object;
  Collider* collider = nullptr;
  Rigidbody* body = nullptr;
  const GameObject* owner = nullptr;  // the collider's object
  std::uint32_t id = 0;               // the collider's join order
  int layer = 0;
  bool trigger = false;
  bool kinematic = false;
  std::uint64_t stamp = 0;
  Vec3 position;
  Quat rotation;
  Vec3 scale;
  Vec3 center;  // the collider's, in the object's space before its scale
  Vec3 velocityBeforeStep;
  // What only a change of the components reads.
  unsigned colliderVersion = 0;
  unsigned bodyVersion = 0;
  ColliderShape shape;

  btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
  bool dynamic() const { return body && !kinematic; }
};

}  // namespace detail
}  // namespace puff
