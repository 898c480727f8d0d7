#pragma once
// Base of every behaviour. All hooks are optional; the frame loop calls them in the order the
// architecture guide gives (Awake at creation, Start before the first Update, and so on).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"

namespace puff {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

class Component : public PooledMemory {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame loop calls these only on types that override them: a type whose call reaches
  // these defaults is not called for that hook again.
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnGUI();
  // True for a type whose LateUpdate only serves the picture (where a label sits, how a body
  // looks): the frame loop calls it, in its usual place, only in frames something draws the
  // world (WorldDrawing), so a headless run never pays for it.
  virtual bool LateUpdateOnlyWhileDrawn() const { return false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}

  template <class T>
  T* GetComponent() const;

  // Runs the routine's first step at once; on a hidden object the routine never runs.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // The registered type name, as written in scene files ("" for unregistered types).
  const std::string& TypeName() const;

  const LifetimePtr& GetLifetime() const { return _life; }
  bool isDestroyed() const { return _destroyPending; }
  bool hasAwoken() const { return _awoken; }
  bool hasStarted() const { return _started; }
  // The id of this component's own type (see ComponentTypes); 0 until it joins an object.
  int typeId() const { return _typeId; }

 protected:
  // One that has nothing to do for a while (an effect waiting to be played) leaves the frame's
  // Update calls until it asks back in, so hundreds of them waiting cost the frame nothing. It
  // must ask back in from whatever gives it work again; from then on it is called as before.
  void SetWantsUpdate(bool wants);

 private:
  friend class GameObject;
  friend class World;
  GameObject* _gameObject = nullptr;
  LifetimePtr _life = MakeLifetime();
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;
  bool _destroyPending = false;
  bool _skipsUpdate = false;
  std::uint8_t _listedOn = 0;  // a bit for each of the world's frame lists it is on
  int _typeId = 0;
  std::uint64_t _order = 0;  // when it joined its object: orders an object's components
};

}  // namespace puff
