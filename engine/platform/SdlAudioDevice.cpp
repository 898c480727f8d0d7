#include "engine/platform/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace puff {
namespace {
constexpr int kChannels = 32;
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}

// The sound libraries under SDL print a dozen lines of their own when there is no sound card;
// the game says it once, in its own words, so their stderr is closed while the device opens.
class QuietStderr {
 public:
  QuietStderr() : _saved(dup(STDERR_FILENO)) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      std::fflush(stderr);
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStderr() {
    if (_saved < 0) return;
    std::fflush(stderr);
    dup2(_saved, STDERR_FILENO);
    close(_saved);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int _saved;
};

}  // namespace

SdlAudioDevice::SdlAudioDevice() : _audio(SDL_INIT_AUDIO, "audio"), _channelVoices(kChannels, 0) {
  Mix_Init(MIX_INIT_OGG);
  int opened = 0;
  {
    QuietStderr quiet;
    opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
  }
  if (opened != 0) {
    std::string why = Mix_GetError();
    Mix_Quit();
    throw std::runtime_error("cannot open audio output: " + why);
  }
  Mix_AllocateChannels(kChannels);
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip) {
  auto it = _chunks.find(clip.path());
  if (it != _chunks.end()) return it->second;
  // The file is closed here, not by the mixer: it forgets to when the data is not a sound.
  SDL_RWops* file = SDL_RWFromFile(clip.path().c_str(), "rb");
  Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
  if (file) SDL_RWclose(file);
  if (!chunk) Log::Error("sound " + clip.path().string() + " cannot be decoded: " + Mix_GetError());
  // A clip that fails stays failed: one message, not one per play.
  _chunks.emplace(clip.path(), chunk);
  return chunk;
}

AudioDevice::Voice SdlAudioDevice::Play(const AudioClip& clip, const PlaySettings& settings) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, settings.loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return 0;  // every channel busy
  Mix_Volume(channel, MixerVolume(settings.volume));
  Voice voice = _next++;
  _channelVoices[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

int SdlAudioDevice::ChannelOf(Voice voice) const {
  if (voice == 0) return -1;
  for (int c = 0; c < kChannels; ++c)
    if (_channelVoices[static_cast<std::size_t>(c)] == voice) return Mix_Playing(c) ? c : -1;
  return -1;
}

void SdlAudioDevice::Stop(Voice voice) {
  if (int c = ChannelOf(voice); c >= 0) Mix_HaltChannel(c);
}

void SdlAudioDevice::Change(Voice voice, const PlaySettings& settings) {
  if (int c = ChannelOf(voice); c >= 0) Mix_Volume(c, MixerVolume(settings.volume));
}

bool SdlAudioDevice::IsPlaying(Voice voice) const {
  return ChannelOf(voice) >= 0;
}

}  // namespace puff
