/*
 * Drives one voice on the engine's audio device: setters pass new settings on while it plays, and
 * otherwise the values wait for the next Play.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"

namespace puff {

PUFF_REGISTER_COMPONENT(AudioSource)

void AudioSource::SetVolume(float volume) {
  _volume = volume;
  Changed();
}

void AudioSource::SetPitch(float pitch) {
  _pitch = pitch;
  Changed();
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  Changed();
}

void AudioSource::Changed() {
  if (isPlaying()) _device->Change(_voice, settings());
}

void AudioSource::Play() {
  // Comes before the clip check, so Play without a clip still ends the old voice.
  Stop();
  if (!_clip) return;
  _device = &Engine::Get().Installed<AudioDevice>();
  _voice = _device->Play(*_clip, settings());
}

void AudioSource::Stop() {
  if (_device && _voice) _device->Stop(_voice);
  _voice = 0;
}

bool AudioSource::isPlaying() const {
  return _device && _voice && _device->IsPlaying(_voice);
}

}  // namespace puff
