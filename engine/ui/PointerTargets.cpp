/*
 * Keeps one list of elements for the whole program, created on first use; adding does not check
 * for duplicates.
 */
#include "engine/ui/PointerTargets.h"

#include <algorithm>

namespace puff {
namespace {

std::vector<Component*>& Targets() {
  static std::vector<Component*> targets;
  return targets;
}

}  // namespace

void PointerTargets::Add(Component& element) {
  Targets().push_back(&element);
}

void PointerTargets::Remove(Component& element) {
  auto& targets = Targets();
  auto at = std::find(targets.begin(), targets.end(), &element);
  // Removing an absent element does nothing; otherwise the last entry fills its slot.
  if (at == targets.end()) return;
  *at = targets.back();
  targets.pop_back();
}

const std::vector<Component*>& PointerTargets::All() {
  return Targets();
}

}  // namespace puff
