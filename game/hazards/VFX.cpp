/*
 * Creates an effect from the template and then colours and plays it. SummonEffect must come first,
 * since the other steps work on the copy it made last.
 */
#include "game/hazards/VFX.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace game {

VFX& VFX::SummonEffect(puff::Vec3 pos) {
  puff::GameObject& copy = puff::World::Get().Instantiate(*_vfxTemplate, pos);
  // A second call points both references at the new copy, and later steps no longer reach the
  // earlier one.
  _vfxInstantiated = &copy;
  _ps = copy.GetComponentInChildren<puff::ParticleSystem>(true);
  return *this;
}

VFX& VFX::SetSartColor(puff::Color colour) {
  _ps->main().startColor = colour;
  return *this;
}

VFX& VFX::SetMaterialColor(puff::Color colour) {
  _vfxInstantiated->GetComponentInChildren<puff::ParticleSystemRenderer>(true)->material()->color =
      colour;
  return *this;
}

void VFX::PlayAndDestroy() {
  _ps->Play();
  puff::World::Get().Destroy(_ps->gameObject(), _ps->main().duration);
}

}  // namespace game
