/*
 * Keeps the element in PointerTargets exactly while it is both shown and a raycast target.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/PointerTargets.h"

namespace puff {

void Graphic::SetRaycastTarget(bool on) {
  // Without this return, setting the same value twice would add or remove the element twice.
  if (on == _raycastTarget) return;
  _raycastTarget = on;
  if (!_shown) return;
  if (on)
    PointerTargets::Add(*this);
  else
    PointerTargets::Remove(*this);
}

void Graphic::OnEnable() {
  _shown = true;
  if (_raycastTarget) PointerTargets::Add(*this);
}

void Graphic::OnDisable() {
  if (_raycastTarget) PointerTargets::Remove(*this);
  _shown = false;
}

}  // namespace puff
