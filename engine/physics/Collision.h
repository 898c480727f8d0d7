#pragma once
// What a contact-begin event tells each side: the other side and where they touch.

#include <span>

#include "engine/core/math/Vec.h"

namespace puff {

class GameObject;
class Collider;
class Rigidbody;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;           // unit, pointing from the other side towards the receiver
  float separation = 0;  // negative while the two overlap
};

// Valid only during the OnCollisionEnter call that receives it.
struct Collision {
  GameObject* gameObject = nullptr;  // the other side
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other side's body, null for a static collider
  // The receiver's velocity minus the other's, taken before the step that brought them together.
  Vec3 relativeVelocity;
  std::span<const ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts[index]; }
};

}  // namespace puff
