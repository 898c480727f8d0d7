#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace puff {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
  _life->alive = false;
  for (auto& c : _components) c->_life->alive = false;
}

void GameObject::SetLayer(int layer) { _layer = layer; }

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &_transform; t; t = t->parent())
    if (!t->gameObject()._activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == _activeSelf) return;
  bool wasActive = activeInHierarchy();
  _activeSelf = active;
  bool nowActive = activeInHierarchy();
  if (_scene && wasActive != nowActive) World::Get().OnActivationChanged(*this, nowActive);
}

void GameObject::OnParentChanged(bool wasActive) {
  if (_scene) World::Get().OnParentChanged(*this, wasActive);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  component->_gameObject = this;
  Component& added = *component;
  _components.push_back(std::move(component));
  if (_scene && activeInHierarchy()) World::Get().Wake(added);
  return added;
}

}  // namespace puff
