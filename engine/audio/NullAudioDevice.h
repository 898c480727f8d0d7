#pragma once
// The headless audio device: plays nothing and records what would have played, in order.
// A voice counts as playing until it is stopped. Only the latest events are kept, so that a
// long headless run stays at one size.

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/BlockPool.h"

namespace puff {

class NullAudioDevice : public AudioDevice {
 public:
  struct Event {
    enum class Kind { Play, Stop, Change } kind;
    Voice voice;
    std::string clip;
    PlaySettings settings;
  };

  NullAudioDevice();

  Voice Play(const AudioClip& clip, const PlaySettings& settings) override;
  void Stop(Voice voice) override;
  void Change(Voice voice, const PlaySettings& settings) override;
  bool IsPlaying(Voice voice) const override;

  // At least this many of the latest events are kept (at most twice as many).
  static constexpr std::size_t kKept = 256;
  // Voices playing at once that fit in the room made at start.
  static constexpr std::size_t kVoicesRoom = 64;

  // The latest events, oldest first.
  const PooledVector<Event>& events() const { return _events; }
  void Clear() { _events.clear(); }

 private:
  struct Playing {
    Voice voice;
    std::string clip;
  };
  const Playing* Find(Voice voice) const;
  void Record(Event event);

  PooledVector<Event> _events;
  PooledVector<Playing> _playing;
  Voice _next = 1;
};

}  // namespace puff
