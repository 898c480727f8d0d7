/*
 * Keeps one sound player alive across scene loads, gives each configured sound its own audio
 * source and starts the theme. Play uses the first sound with the given name and does nothing for
 * an unknown one.
 */
#include "game/presentation/AudioManager.h"

#include "engine/core/World.h"
#include "game/flow/SingleInstance.h"
#include "game/util/REnum.h"

namespace game {

void AudioManager::Awake() {
  // A later copy leaves before it adds any sources, as ClaimInstance has already asked for its
  // object to be destroyed.
  if (!ClaimInstance(_instance, *this)) return;
  puff::World::Get().DontDestroyOnLoad(gameObject());
  for (Sound& sound : sounds) {
    auto& source = gameObject().AddComponent<puff::AudioSource>();
    source.SetClip(sound.clip);
    source.SetVolume(sound.volume);
    source.SetPitch(sound.pitch);
    source.SetLoop(sound.loop);
    sound.source = &source;
  }
}

void AudioManager::Start() {
  Play(REnum::Name(Sounds::Theme));
}

void AudioManager::Play(const std::string& name) {
  for (Sound& sound : sounds)
    if (sound.name == name) {
      if (puff::AudioSource* source = sound.source.TryGet()) source->Play();
      return;
    }
}

PUFF_REGISTER_COMPONENT(AudioManager)

}  // namespace game
