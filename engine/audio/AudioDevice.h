#pragma once
// Where sources play. One device per engine: the engine starts with a NullAudioDevice, which the
// platform replaces with the real one before the first scene loads.

#include <string>

#include "engine/core/Subsystem.h"
#include "engine/core/SubsystemSlot.h"

namespace puff {

class AudioClip;

struct PlaySettings {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
};

class AudioDevice : public Subsystem {
 public:
  static constexpr SubsystemSlot kSlot = SubsystemSlot::Audio;
  using SlotType = AudioDevice;
  using Voice = int;  // 0 is no voice

  // Starts the clip from its beginning on a new voice.
  virtual Voice Play(const AudioClip& clip, const PlaySettings& settings) = 0;
  virtual void Stop(Voice voice) = 0;
  // Applies changed settings to a voice that still plays.
  virtual void Change(Voice voice, const PlaySettings& settings) = 0;
  virtual bool IsPlaying(Voice voice) const = 0;
};

}  // namespace puff
