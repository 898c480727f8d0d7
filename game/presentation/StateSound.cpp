/*
 * Compares the animator's current state name with _state in LateUpdate and plays _sound on the
 * frame where the match begins.
 */
#include "game/presentation/StateSound.h"

#include "game/presentation/AudioManager.h"

namespace game {

PUFF_REGISTER_COMPONENT(StateSound)

void StateSound::Awake() {
  _animator = GetComponent<puff::Animator>();
}

void StateSound::LateUpdate() {
  puff::Animator* animator = _animator.TryGet();
  if (!animator) return;
  bool in = animator->currentStateName() == _state;
  if (in && !_wasIn)
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(_sound);
  // Remembering the match makes a state held for 100 frames sound once; leaving it arms the sound
  // again.
  _wasIn = in;
}

}  // namespace game
