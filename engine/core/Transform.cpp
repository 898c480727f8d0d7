/*
 * Keeps each object's position, rotation and scale relative to its parent and works out world
 * values by walking up the tree on each read. World setters convert into the parent's space and
 * store the result as local values. Watches hang on a transform in a linked list; a transform also
 * counts the watches on its descendants, so TellMoved can skip branches that hold none. SetParent
 * keeps the child lists, these counts and, on request, the world pose consistent.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace puff {

void Transform::SetLocalPosition(Vec3 p) {
  _localPosition = p;
  Written();
}
void Transform::SetLocalRotation(Quat q) {
  _localRotation = q;
  Written();
}
void Transform::SetLocalScale(Vec3 s) {
  _localScale = s;
  Written();
}

Vec3 Transform::position() const {
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

Quat Transform::rotation() const {
  return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

Vec3 Transform::lossyScale() const {
  return _parent ? Scale(_parent->lossyScale(), _localScale) : _localScale;
}

Transform::WorldPose Transform::worldPose() const {
  // The walk is kept on the stack; a hierarchy deeper than that is read the long way.
  constexpr int kDeepest = 16;
  const Transform* chain[kDeepest];
  int depth = 0;
  for (const Transform* t = this; t; t = t->_parent) {
    // Tested before storing, so 16 levels fit and a 17th takes the recursive path.
    if (depth == kDeepest) return {position(), rotation(), lossyScale()};
    chain[depth++] = t;
  }
  // The position goes up through each parent's local values, as TransformPoint does; rotation
  // and scale are multiplied from the root down, as rotation() and lossyScale() do.
  const Transform& root = *chain[depth - 1];
  WorldPose pose{_localPosition, root._localRotation, root._localScale};
  for (int i = 1; i < depth; ++i) {
    const Transform& t = *chain[i];
    pose.position = t._localRotation * Scale(t._localScale, pose.position) + t._localPosition;
  }
  for (int i = depth - 2; i >= 0; --i) {
    pose.rotation = pose.rotation * chain[i]->_localRotation;
    pose.scale = Scale(pose.scale, chain[i]->_localScale);
  }
  return pose;
}

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  SetLocalRotation(_parent ? _parent->rotation().Inverse() * world : world);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation, const ObjectWatch* mover) {
  _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
  _localRotation = _parent ? _parent->rotation().Inverse() * rotation : rotation;
  Written(mover);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = _localRotation * Scale(_localScale, local) + _localPosition;
  return _parent ? _parent->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Undoes TransformPoint in reverse: ancestors first, then offset, rotation and scale. With no
  // parent or rotation, position 1 and scale 2, world 5 gives (5 - 1) / 2 = 2. An axis scaled to 0
  // gives 0 instead of a division by zero.
  Vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
  Vec3 r = _localRotation.Inverse() * (p - _localPosition);
  auto safe = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {safe(r.x, _localScale.x), safe(r.y, _localScale.y), safe(r.z, _localScale.z)};
}

void Transform::Rotate(Vec3 eulerDegrees) {
  // Multiplying on the right turns about the object's own axes; normalising stops rounding errors
  // from building up over many calls.
  SetLocalRotation((_localRotation * Quat::Euler(eulerDegrees)).Normalized());
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 dir = worldPoint - position();
  // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
  if (dir.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // Refusing a descendant as parent keeps the tree free of loops, in which a walk to the root
  // would run for ever.
  if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
  // World values and the active state must be read before LeaveParent cuts the link they depend
  // on.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool wasActive = _owner->activeInHierarchy();
  LeaveParent();
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  CountWatchesAbove(_ownWatches + _watchedBelow);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    auto safe = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    SetLocalScale({safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)});
  }
  Written();
  _owner->OnParentChanged(wasActive);
}

void Transform::Watch(ObjectWatch& watch) {
  watch._nextOnTransform = _watches;
  _watches = &watch;
  ++_ownWatches;
  CountWatchesAbove(1);
}

void Transform::Unwatch(ObjectWatch& watch) {
  for (ObjectWatch** link = &_watches; *link; link = &(*link)->_nextOnTransform) {
    // link points at the pointer to change, so the head needs no special case; a watch not in the
    // list changes no count.
    if (*link == &watch) {
      *link = watch._nextOnTransform;
      watch._nextOnTransform = nullptr;
      --_ownWatches;
      CountWatchesAbove(-1);
      return;
    }
  }
}

void Transform::TellWatches() const {
  for (ObjectWatch* w = _watches; w; w = w->_nextOnTransform) w->Changed();
}

void Transform::TellMoved(const ObjectWatch* mover) const {
  // mover is skipped on this transform only; watches further down are all told.
  for (ObjectWatch* w = _watches; w; w = w->_nextOnTransform)
    if (w != mover) w->Changed();
  if (_watchedBelow == 0) return;
  for (Transform* child : _children)
    if (child->_ownWatches || child->_watchedBelow) child->TellMoved(nullptr);
}

void Transform::CountWatchesAbove(int delta) const {
  if (delta == 0) return;
  for (Transform* p = _parent; p; p = p->_parent) p->_watchedBelow += delta;
}

void Transform::LeaveParent() {
  // Must run while _parent still leads to the old ancestors, which lose this whole subtree's
  // watches.
  CountWatchesAbove(-(_ownWatches + _watchedBelow));
  if (_parent) _parent->DetachChild(this);
  _parent = nullptr;
}

void Transform::DetachChild(Transform* child) {
  _children.erase(std::remove(_children.begin(), _children.end(), child), _children.end());
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : _children)
    if (c->gameObject().name() == childName) return c;
  return nullptr;
}

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &other) return true;
  return false;
}

}  // namespace puff
