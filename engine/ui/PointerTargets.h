#pragma once
// The interface elements that can take the pointer while they are shown: graphics that are
// raycast targets, buttons, and popups (whose backdrop takes it while open). Each joins when its
// object is shown (OnEnable) and leaves when hidden or destroyed (OnDisable), and a graphic also
// when its raycastTarget changes, so that a hit test walks these few and never the labels and
// other graphics that let the pointer through, however many there are.

#include <vector>

namespace puff {

class Component;

class PointerTargets {
 public:
  static void Add(Component& element);
  static void Remove(Component& element);
  // In no particular order; a hit test orders what it finds by its place in the interface.
  static const std::vector<Component*>& All();
};

}  // namespace puff
