#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace puff {

// The log's whole room is made at start, so that the sounds of a level's first seconds take
// nothing from the heap.
NullAudioDevice::NullAudioDevice() {
  _events.reserve(2 * kKept);
  _playing.reserve(kVoicesRoom);
}

AudioDevice::Voice NullAudioDevice::Play(const AudioClip& clip, const PlaySettings& settings) {
  Voice voice = _next++;
  _playing.push_back({voice, clip.name()});
  Record({Event::Kind::Play, voice, clip.name(), settings});
  return voice;
}

void NullAudioDevice::Stop(Voice voice) {
  const Playing* p = Find(voice);
  if (!p) return;
  // Recorded before the erase, since p points into _playing.
  Record({Event::Kind::Stop, voice, p->clip, {}});
  _playing.erase(_playing.begin() + (p - _playing.data()));
}

void NullAudioDevice::Change(Voice voice, const PlaySettings& settings) {
  if (const Playing* p = Find(voice))
    Record({Event::Kind::Change, voice, p->clip, settings});
}

bool NullAudioDevice::IsPlaying(Voice voice) const {
  return Find(voice) != nullptr;
}

// Older events go in batches, so that keeping the latest costs little per event.
void NullAudioDevice::Record(Event event) {
  // At 512 events the oldest 257 go, leaving 255, and the new one makes 256.
  if (_events.size() >= 2 * kKept)
    _events.erase(_events.begin(), _events.end() - static_cast<std::ptrdiff_t>(kKept - 1));
  _events.push_back(std::move(event));
}

const NullAudioDevice::Playing* NullAudioDevice::Find(Voice voice) const {
  auto it = std::find_if(_playing.begin(), _playing.end(),
                         [voice](const Playing& p) { return p.voice == voice; });
  return it == _playing.end() ? nullptr : &*it;
}

}  // namespace puff
