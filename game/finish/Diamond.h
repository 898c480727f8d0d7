#pragma once
// A diamond on the track or out of the chest: one more stored diamond and a coin flying
// across the HUD.

#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "game/finish/PickUpable.h"

namespace game {

class Diamond : public PickUpable {
 public:
  void PickUpWithUI();

  void OnTriggerEnter(puff::Collider& other) override;

  static void Describe(puff::TypeBuilder<Diamond>& t) { t.Field("_vfx", &Diamond::_vfx); }

 private:
  puff::TemplateRef _vfx;
};

}  // namespace game
