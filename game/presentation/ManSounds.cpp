/*
 * Watches the Character beside it and plays sounds by name through the audio manager; without one,
 * nothing is heard. Puffs repeat on a timer, while the push sounds only on the change into
 * pushing.
 */
#include "game/presentation/ManSounds.h"

#include "engine/core/Time.h"
#include "game/presentation/AudioManager.h"
#include "game/stage/Character.h"

namespace game {

PUFF_REGISTER_COMPONENT(ManSounds)

namespace {

constexpr float kPuffEverySeconds = 0.3f;

void Play(const char* sound) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(sound);
}

}  // namespace

void ManSounds::Awake() {
  _man = GetComponent<Character>();
}

void ManSounds::Start() {
  Character* man = _man.TryGet();
  if (man && man->IsPuffing()) Play("Touch");
  // A man who appears at 10.0 s puffs at 10.3 at the earliest, after the tap.
  _nextPuff = puff::Time::time() + kPuffEverySeconds;
}

void ManSounds::LateUpdate() {
  Character* man = _man.TryGet();
  if (!man) return;
  if (man->IsPuffing() && puff::Time::time() >= _nextPuff) {
    Play("Inflate");
    // Counted from now, so a slow frame causes no burst of late puffs.
    _nextPuff = puff::Time::time() + kPuffEverySeconds;
  }
  if (man->IsPushing() && !_wasPushing) Play("Push");
  _wasPushing = man->IsPushing();
}

void ManSounds::OnDestroy() {
  puff::ParticleSystem* splash = _deathSplash.TryGet();
  if (splash && splash->isPlaying()) Play("Death");
}

}  // namespace game
