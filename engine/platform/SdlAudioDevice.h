#pragma once
// Sound through SDL2_mixer: each voice is a mixer channel; clips are decoded once and kept.
// The mixer has no pitch control, so pitch is not applied.

#include <filesystem>
#include <map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/SdlSubsystem.h"

struct Mix_Chunk;

namespace puff {

class SdlAudioDevice : public AudioDevice {
 public:
  // Throws std::runtime_error when no audio output can be opened.
  SdlAudioDevice();
  ~SdlAudioDevice() override;

  Voice Play(const AudioClip& clip, const PlaySettings& settings) override;
  void Stop(Voice voice) override;
  void Change(Voice voice, const PlaySettings& settings) override;
  bool IsPlaying(Voice voice) const override;

 private:
  int ChannelOf(Voice voice) const;  // -1 when the voice has ended or lost its channel
  Mix_Chunk* ChunkFor(const AudioClip& clip);

  SdlSubsystem _audio;
  std::map<std::filesystem::path, Mix_Chunk*> _chunks;
  std::vector<Voice> _channelVoices;  // the voice each channel plays
  Voice _next = 1;
};

}  // namespace puff
