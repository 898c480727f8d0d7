#pragma once
// A man's death by a hazard: a splash and a blot in his colour, and the question whether the
// level is lost. Men pushing a gate cannot die.

#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace game {

class Character;

class CharacterDeath : public puff::Component {
 public:
  // The man's colour; none before his first frame.
  puff::MaterialRef Material() const;

  void Death();
  // Men killed by hazards since the process started: what the difficulty report counts.
  static int DeathCount() { return _deathCount; }

  void Awake() override;

  static void Describe(puff::TypeBuilder<CharacterDeath>& t) {
    t.Field("_deathVfx", &CharacterDeath::_deathVfx)
        .Field("_klaksa", &CharacterDeath::_klaksa)
        .Field("_rends", &CharacterDeath::_rends);
  }

 private:
  void PlayDeathEffects();

  puff::Ref<puff::ParticleSystem> _deathVfx;
  puff::TemplateRef _klaksa;
  puff::PooledVector<puff::Ref<puff::Renderer>> _rends;
  puff::Ref<Character> _thisMan;

  static inline int _deathCount = 0;
};

}  // namespace game
