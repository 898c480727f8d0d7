#pragma once
// A named sound of the audio manager: its clip, playback settings and, once the manager has
// made it, its own source.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace game {

class Sound {
 public:
  std::string name;
  puff::AudioClipRef clip;
  bool loop = false;
  float volume = 1;                     // 0 to 1
  float pitch = 1;                      // 0.1 to 3
  puff::Ref<puff::AudioSource> source;  // made by the manager, not by scenes

  static void Describe(puff::TypeBuilder<Sound>& t) {
    t.Field("name", &Sound::name)
        .Field("clip", &Sound::clip)
        .Field("loop", &Sound::loop)
        .Field("volume", &Sound::volume)
        .Field("pitch", &Sound::pitch);
  }
};

}  // namespace game
