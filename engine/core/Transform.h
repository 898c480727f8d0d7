#pragma once
// Position, rotation and scale of a game object, relative to its parent.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/ObjectWatch.h"
#include "engine/core/math/Quat.h"

namespace puff {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_owner; }

  Vec3 localPosition() const { return _localPosition; }
  Quat localRotation() const { return _localRotation; }
  Vec3 localScale() const { return _localScale; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  Quat rotation() const;
  // Product of the scales up the hierarchy; exact for unrotated or uniformly scaled parents.
  Vec3 lossyScale() const;
  // The three above from one walk up the hierarchy, the same to the bit.
  struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  WorldPose worldPose() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  // Both at once. `mover`, one of this transform's watches that makes the move itself, is not
  // told of it (see Watch).
  void SetPositionAndRotation(Vec3 position, Quat rotation, const ObjectWatch* mover = nullptr);

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Rotates about the object's own axes by Euler angles in degrees.
  void Rotate(Vec3 eulerDegrees);
  // Turns the forward axis towards a world point.
  void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::Up());

  Transform* parent() const { return _parent; }
  // With keepWorld the object stays where it is in the world; otherwise its local values stay.
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform& GetChild(int index) const { return *_children.at(index); }
  using ChildVector = std::vector<Transform*, PoolAllocator<Transform*>>;
  const ChildVector& children() const { return _children; }
  Transform* Find(std::string_view childName) const;
  bool IsChildOf(const Transform& other) const;

  // Bumped by every write of this transform: lets physics tell code moves from its own.
  unsigned version() const { return _version; }
  // Changes with every write of this transform or of any transform above it, and with a new
  // parent: what the world pose was worked out from, for those who keep it between frames.
  std::uint64_t hierarchyStamp() const {
    std::uint64_t stamp = 0;
    for (const Transform* p = this; p; p = p->_parent)
      stamp = (stamp ^ (p->_version + reinterpret_cast<std::uintptr_t>(p))) * 0x100000001b3ull;
    return stamp;
  }

  // A watch hears of every write of this transform or of one above it and of a new parent (see
  // ObjectWatch); a write walks down only into the children with watches at or under them.
  void Watch(ObjectWatch& watch);
  void Unwatch(ObjectWatch& watch);
  // Tells this transform's own watches that something else about the object changed.
  void TellWatches() const;

 private:
  friend class GameObject;
  friend class World;
  void DetachChild(Transform* child);
  // Out of the parent's children, its counts of watches below taken along.
  void LeaveParent();
  // Inline, so that a write nobody watches (or only its mover) costs a test of this transform.
  void Written(const ObjectWatch* mover = nullptr) {
    ++_version;
    bool others = _watchedBelow > 0 || _ownWatches > (_watches == mover ? 1 : 0);
    if (others) TellMoved(mover);
  }
  void TellMoved(const ObjectWatch* mover) const;
  void CountWatchesAbove(int delta) const;

  GameObject* _owner;
  Transform* _parent = nullptr;
  ChildVector _children;
  Vec3 _localPosition;
  Quat _localRotation;
  Vec3 _localScale = Vec3::One();
  unsigned _version = 0;
  ObjectWatch* _watches = nullptr;
  int _ownWatches = 0;
  int _watchedBelow = 0;  // watches on the transforms under this one
};

}  // namespace puff
