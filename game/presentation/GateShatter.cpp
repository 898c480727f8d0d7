#include "game/presentation/GateShatter.h"

#include "game/presentation/AudioManager.h"

namespace game {

PUFF_REGISTER_COMPONENT(GateShatter)

void GateShatter::Start() {
  if (puff::ParticleSystem* dust = _dust.TryGet()) {
    // Left where the gate stood while the cell tumbles away.
    dust->transform().SetParent(nullptr, true);
    dust->Play();
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->Play("GateBreak");
}

}  // namespace game
