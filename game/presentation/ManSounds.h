#pragma once
// A man's sounds, played through the audio manager as his state changes: a tap when he
// appears under the finger, puffs while he inflates, a thump when he starts pushing and a
// splat when a hazard kills him.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class Character;

class ManSounds : public puff::Component {
 public:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static void Describe(puff::TypeBuilder<ManSounds>& t) {
    t.Field("_deathSplash", &ManSounds::_deathSplash);
  }

 private:
  puff::Ref<Character> _man;
  puff::Ref<puff::ParticleSystem> _deathSplash;  // played by the death, so it tells one apart
  bool _wasPushing = false;
  float _nextPuff = 0;
};

}  // namespace game
