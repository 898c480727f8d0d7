#pragma once
// Base of the box, sphere and capsule colliders. The first collider on an object with a Rigidbody
// is that body's shape. Every other collider is static: it follows its object's transform when
// code (or a body's step, a step later) moves it, but pushes nothing along. Put a body's collider
// on the body's own object. Sizes are scaled by the object's scale.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/ObjectWatch.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Vec.h"

namespace puff {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct PhysicsProxy;
}

enum class Axis { X, Y, Z };

template <>
struct EnumNames<Axis> {
  static constexpr std::array<std::pair<std::string_view, Axis>, 3> kNames{
      {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}}};
};

// A collider's shape in the object's local space, before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 size{1, 1, 1};        // box: full edge lengths
  float radius = 0.5f;       // sphere, capsule
  float height = 2;          // capsule: end to end, caps included
  Axis direction = Axis::Y;  // capsule

  bool operator==(const ColliderShape&) const = default;
};

// A collider watches its object (ObjectWatch): the world looks at it in the next step only when
// its object moved, changed layer or was destroyed, or a setting changed.
class Collider : public Component, private ObjectWatch {
 public:
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  // A trigger reports OnTriggerEnter and stops nothing; the switch applies from the next step.
  void SetIsTrigger(bool trigger);
  Vec3 center() const { return _center; }
  void SetCenter(Vec3 center);
  float friction() const { return _friction; }
  void SetFriction(float friction);
  float bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);

  // The enabled body on this collider's object, if any.
  Rigidbody* attachedRigidbody() const;

  virtual ColliderShape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // For subclasses whose size setters change the shape.
  void ShapeChanged() { SettingChanged(); }

  template <class T>
  static void DescribeCollider(TypeBuilder<T>& t) {
    t.Field("center", static_cast<Vec3 T::*>(&Collider::_center))
        .Field("isTrigger", static_cast<bool T::*>(&Collider::_isTrigger))
        .Field("friction", static_cast<float T::*>(&Collider::_friction))
        .Field("bounciness", static_cast<float T::*>(&Collider::_bounciness));
  }

 private:
  friend class PhysicsWorld;
  void Changed() override { NeedsSync(); }
  // Every setter: the world applies what changed at its next look.
  void SettingChanged();
  // Lists this collider for the world's next look, while it is in one.
  void NeedsSync();

  bool _isTrigger = false;
  Vec3 _center;
  float _friction = 0.6f;
  float _bounciness = 0;
  unsigned _version = 0;                   // bumped by every setter; the world applies what changed
  std::uint32_t _id = 0;                   // first join order, 1 up; orders contact events
  std::uint64_t _joinOrder = 0;            // the latest join's place: orders the world's looks
  bool _listed = false;                    // for the world's next look
  PhysicsWorld* _world = nullptr;          // while enabled
  detail::PhysicsProxy* _proxy = nullptr;  // owned by the world
};

}  // namespace puff
