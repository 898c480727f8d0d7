#pragma once
// For a subsystem that keeps its own copy of an object's state (physics keeps each collider's
// pose and layer in Bullet): told when that copy may be out of date, so the subsystem looks only
// at the objects that changed instead of at every object every step. A watch hangs on the
// object's transform and hears of a write of that transform or of one above it, a new parent,
// a new layer and a destroy of the object or of one of its components. It must be taken off
// (Transform::Unwatch) before it or the transform goes.

namespace puff {

class ObjectWatch {
 public:
  ObjectWatch() = default;
  ObjectWatch(const ObjectWatch&) = delete;
  ObjectWatch& operator=(const ObjectWatch&) = delete;
  virtual ~ObjectWatch() = default;

  // Called as the change is made, so it should do no more than note it.
  virtual void Changed() = 0;

 private:
  friend class Transform;
  ObjectWatch* _nextOnTransform = nullptr;
};

}  // namespace puff
