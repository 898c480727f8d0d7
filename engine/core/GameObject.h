#pragma once
// A scene object: name, tag, layer, active flag, transform and ordered components.
// Owned by its scene; destroy it through World::Destroy, never by hand.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"

namespace puff {

class Scene;

class GameObject : public PooledMemory {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int layer() const { return _layer; }
  void SetLayer(int layer);

  bool activeSelf() const { return _activeSelf; }
  // Kept up to date on every SetActive and SetParent, so reading it costs nothing.
  bool activeInHierarchy() const { return _activeInHierarchy; }
  // Hiding stops updates, ends the routines of its components and those below it, and takes
  // their colliders out of physics; showing wakes components that never woke.
  void SetActive(bool active);

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene* scene() const { return _scene; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Wakes the component at once when the object is active and already in a scene.
  Component& AddComponent(std::unique_ptr<Component> component);
  // The same for a builder that already knows the id of the component's own type.
  Component& AddComponent(std::unique_ptr<Component> component, int typeId);
  // Room for `count` components in all, for a builder that knows how many are coming.
  void ReserveComponents(std::size_t count) { _components.reserve(count); }

  template <class T>
  T* GetComponent() const {
    const TypeQuery& query = ComponentTypes::Query<T>();
    for (const auto& c : _components)
      if (!c->_destroyPending && ComponentTypes::IsA(*c, query)) return static_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    const TypeQuery& query = ComponentTypes::Query<T>();
    for (const auto& c : _components)
      if (!c->_destroyPending && ComponentTypes::IsA(*c, query)) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  // Depth first, this object first. Hidden objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // The same into `out`, emptied first: a list from the block pool takes nothing from the heap.
  template <class T, class Allocator>
  void GetComponentsInChildren(std::vector<T*, Allocator>& out, bool includeInactive = false) const {
    out.clear();
    CollectInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  using ComponentVector = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
  const ComponentVector& components() const { return _components; }

  const LifetimePtr& GetLifetime() const { return _life; }
  // True from the Destroy call on; the object stays readable until the end of the frame.
  bool isDestroyed() const { return _destroyPending; }

 private:
  friend class World;
  friend class Scene;
  template <class T, class Allocator>
  void CollectInChildren(std::vector<T*, Allocator>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    const TypeQuery& query = ComponentTypes::Query<T>();
    for (const auto& c : _components)
      if (!c->_destroyPending && ComponentTypes::IsA(*c, query)) out.push_back(static_cast<T*>(c.get()));
    for (Transform* child : _transform.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  friend class Transform;
  void OnParentChanged(bool wasActive);
  // Recomputes activeInHierarchy here and below.
  void RefreshActive();

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyPending = false;
  Transform _transform{*this};
  ComponentVector _components;
  Scene* _scene = nullptr;
  std::uint64_t _order = 0;  // when it joined its scene: orders a scene's objects
  LifetimePtr _life = MakeLifetime();
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

}  // namespace puff
