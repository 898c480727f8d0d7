#include "game/finish/PickUpable.h"

#include "engine/core/World.h"
#include "game/util/REnum.h"
#include "game/util/Utils.h"

namespace game {

void PickUpable::Start() {
  _parentForVfx = puff::World::Get().FindWithTag(REnum::Name(Utils::Tags::VFXcollector));
}

void PickUpable::PickUp(puff::GameObject& item, const puff::TemplateRef& vfxPickUp,
                        puff::Vec3 VfxPosition, bool needToDestroyPickUpItem) {
  puff::World& world = puff::World::Get();
  if (vfxPickUp) {
    puff::GameObject& effect = world.Instantiate(*vfxPickUp, VfxPosition);
    // A coin picked up in the frame it was made has not looked for the collector yet.
    if (_parentForVfx) effect.transform().SetParent(&_parentForVfx->transform(), true);
  }
  if (needToDestroyPickUpItem) world.Destroy(item);
}

}  // namespace game
