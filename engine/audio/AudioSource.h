#pragma once
// Plays one clip at a time with its volume, pitch and loop flag. Play on a source that already
// plays starts the clip again from its beginning. Hiding or destroying the source stops it.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace puff {

class AudioSource : public Component {
 public:
  const AudioClipRef& clip() const { return _clip; }
  void SetClip(AudioClipRef clip) { _clip = std::move(clip); }
  float volume() const { return _volume; }
  void SetVolume(float volume);
  float pitch() const { return _pitch; }
  void SetPitch(float pitch);
  bool loop() const { return _loop; }
  void SetLoop(bool loop);

  void Play();
  void Stop();
  bool isPlaying() const;

  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

  static void Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::_clip)
        .Field("volume", &AudioSource::_volume)
        .Field("pitch", &AudioSource::_pitch)
        .Field("loop", &AudioSource::_loop);
  }

 private:
  PlaySettings settings() const { return {_volume, _pitch, _loop}; }
  void Changed();

  AudioClipRef _clip;
  float _volume = 1;
  float _pitch = 1;
  bool _loop = false;
  // The device that plays the current voice; subsystems live as long as their engine.
  AudioDevice* _device = nullptr;
  AudioDevice::Voice _voice = 0;
};

}  // namespace puff
