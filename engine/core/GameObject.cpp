/*
 * Keeps a game object's flags and component list consistent, and tells the world of changes once
 * the object has a scene. Activity is cached: SetActive and OnParentChanged recompute it down the
 * subtree before the world hears of it, so its handlers read current flags. Without a scene the
 * flags and the list still change, but the world is not told.
 */
#include "engine/core/GameObject.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/core/internal/WorldInternal.h"

namespace puff {
namespace {
std::uint64_t g_componentOrder = 0;
}

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
  // Marked as well as let go, so that isDestroyed needs no look at the lifetime block.
  _destroyPending = true;
  // Every component is marked before the member vector destroys the first one, so a component
  // going down already finds its siblings marked dead.
  _life->alive = false;
  for (auto& c : _components) {
    c->_destroyPending = true;
    c->_life->alive = false;
  }
}

void GameObject::SetLayer(int layer) {
  // A name missing from the project's layers comes back from NameToLayer as -1.
  if (layer < 0 || layer >= ProjectSettings::kLayerCount) {
    Log::Error("\"" + _name + "\": no layer " + std::to_string(layer) +
               " (layers are 0 to 31); it stays on layer " + std::to_string(_layer));
    return;
  }
  _layer = layer;
  _transform.TellWatches();
}

void GameObject::RefreshActive() {
  const Transform* parent = _transform.parent();
  _activeInHierarchy = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
  for (Transform* child : _transform.children()) child->gameObject().RefreshActive();
}

void GameObject::SetActive(bool active) {
  if (active == _activeSelf) return;
  // Switching on a child of a hidden parent changes activeSelf but leaves both readings false, so
  // the world is not told.
  bool wasActive = activeInHierarchy();
  _activeSelf = active;
  RefreshActive();
  bool nowActive = activeInHierarchy();
  if (_scene && wasActive != nowActive) detail::WorldInternal::OnActivationChanged(World::Get(), *this, nowActive);
}

void GameObject::OnParentChanged(bool wasActive) {
  RefreshActive();
  if (_scene) detail::WorldInternal::OnParentChanged(World::Get(), *this, wasActive);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  int typeId = ComponentTypes::IdOf(typeid(*component));
  return AddComponent(std::move(component), typeId);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, int typeId) {
  component->_gameObject = this;
  component->_typeId = typeId;
  component->_order = ++g_componentOrder;
  Component& added = *component;
  _components.push_back(std::move(component));
  if (_scene) detail::WorldInternal::OnComponentAdded(World::Get(), added);
  // The component is in the list by now, so GetComponent can find it while it wakes.
  if (_scene && activeInHierarchy()) detail::WorldInternal::Wake(World::Get(), added);
  return added;
}

}  // namespace puff
