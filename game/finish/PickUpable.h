#pragma once
// Something a man can pick up: leaves an effect where it was and leaves the scene.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/math/Vec.h"

namespace game {

class PickUpable : public puff::Component {
 public:
  virtual void PickUp(puff::GameObject& item, const puff::TemplateRef& vfxPickUp,
                      puff::Vec3 VfxPosition, bool needToDestroyPickUpItem);

  void Start() override;

 private:
  puff::Ref<puff::GameObject> _parentForVfx;
};

}  // namespace game
