/*
 * Turns the references inside a field's value into places in a build, and those places back into
 * pointers in a copy of it. BuildIndex maps the address of each object and component to its
 * indexes; RefRecorder notes one place per reference, and RefPlacer later resolves the notes
 * against a copy. Notes are matched to references by position alone, so both walks must meet them
 * in the same order.
 */
#include "engine/core/FieldValue.h"

#include <stdexcept>

#include "engine/core/GameObject.h"

namespace puff {

BuildIndex::BuildIndex(std::span<const std::unique_ptr<GameObject>> objects) {
  for (std::size_t o = 0; o < objects.size(); ++o) {
    int object = static_cast<int>(o);
    _places[objects[o].get()] = {object, -1};
    const GameObject::ComponentVector& components = objects[o]->components();
    for (std::size_t c = 0; c < components.size(); ++c)
      _places[components[c].get()] = {object, static_cast<int>(c)};
  }
}

RefPlace BuildIndex::PlaceOf(const GameObject* object) const {
  if (!object) return {};
  auto it = _places.find(object);
  // Files name objects of their own build only, so nothing else can be met here.
  if (it == _places.end()) throw std::logic_error("a reference leads out of its build");
  return it->second;
}

RefPlace BuildIndex::PlaceOf(const Component* component) const {
  if (!component) return {};
  auto it = _places.find(component);
  if (it == _places.end()) throw std::logic_error("a reference leads out of its build");
  return it->second;
}

GameObject* RefRecorder::SwapObject(GameObject* was) {
  // A null is noted as well, as {-1, -1}; skipping it would shift every later place by one.
  _places.push_back(_index.PlaceOf(was));
  return nullptr;
}

Component* RefRecorder::SwapComponent(Component* was) {
  _places.push_back(_index.PlaceOf(was));
  return nullptr;
}

GameObject* RefPlacer::SwapObject(GameObject*) {
  const RefPlace& place = _places[_next++];
  return place.object < 0 ? nullptr : _copy[static_cast<std::size_t>(place.object)].get();
}

Component* RefPlacer::SwapComponent(Component*) {
  const RefPlace& place = _places[_next++];
  if (place.object < 0) return nullptr;
  GameObject& object = *_copy[static_cast<std::size_t>(place.object)];
  return object.components()[static_cast<std::size_t>(place.component)].get();
}

}  // namespace puff
