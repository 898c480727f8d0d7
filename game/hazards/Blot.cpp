/*
 * Picks one of the configured textures at random on waking and lets the owner tint that same
 * material afterwards.
 */
#include "game/hazards/Blot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace game {

void Blot::Awake() {
  _rend = gameObject().GetComponentInChildren<puff::Renderer>(true);
  int pick = puff::Random::Range(0, static_cast<int>(_boltSprites.size()));
  _rend->material()->mainTexture = _boltSprites[pick];
}

// Needs Awake to have run, because that is where _rend is found.
void Blot::SetMateriaColor(puff::Color colour) { _rend->material()->color = colour; }

PUFF_REGISTER_COMPONENT(Blot)

}  // namespace game
