#pragma once
// One particle effect made from a template, coloured and played in a chain of calls:
//   VFX(splash).SummonEffect(pos).SetSartColor(c).SetMaterialColor(c).PlayAndDestroy();

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/math/Color.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class VFX {
 public:
  explicit VFX(puff::TemplateRef vfxTemplate) : _vfxTemplate(std::move(vfxTemplate)) {}

  const puff::TemplateRef& VfxTemplate() const { return _vfxTemplate; }

  VFX& SummonEffect(puff::Vec3 pos);
  VFX& SetSartColor(puff::Color colour);
  VFX& SetMaterialColor(puff::Color colour);
  void PlayAndDestroy();

 private:
  puff::Ref<puff::ParticleSystem> _ps;
  puff::TemplateRef _vfxTemplate;
  puff::Ref<puff::GameObject> _vfxInstantiated;
};

}  // namespace game
