/*
 * Joins the pointer targets while enabled; disabling also closes it, so it returns closed.
 */
#include "engine/ui/Popup.h"

#include "engine/ui/PointerTargets.h"

namespace puff {

PUFF_REGISTER_COMPONENT(Popup)

void Popup::OnEnable() {
  PointerTargets::Add(*this);
}

void Popup::OnDisable() {
  Close();
  PointerTargets::Remove(*this);
}

}  // namespace puff
