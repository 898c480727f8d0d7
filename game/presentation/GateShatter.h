#pragma once
// On a gate's cell, which is shown only when the gate breaks: its first frame is the break,
// so it plays the crunch and puffs out the dust.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class GateShatter : public puff::Component {
 public:
  void Start() override;

  static void Describe(puff::TypeBuilder<GateShatter>& t) { t.Field("_dust", &GateShatter::_dust); }

 private:
  puff::Ref<puff::ParticleSystem> _dust;
};

}  // namespace game
