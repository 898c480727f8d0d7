#pragma once
// A sound under assets/sounds, NAME.wav or NAME.ogg, referenced by name. The clip only knows
// its file; decoding is the audio device's business, so clips are cheap and made per lookup.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Assets.h"

namespace puff {

class AudioClip {
 public:
  AudioClip(std::string name, std::filesystem::path path)
      : _name(std::move(name)), _path(std::move(path)) {}

  // NAME.wav, else NAME.ogg; throws LoadError when neither exists or the name is not plain.
  static std::shared_ptr<AudioClip> Find(Assets& assets, const std::string& name);

  const std::string& name() const { return _name; }
  const std::filesystem::path& path() const { return _path; }

 private:
  std::string _name;
  std::filesystem::path _path;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

// Files name sounds by plain name.
template <>
struct AssetTraits<AudioClip> {
  static constexpr const char* kKind = "sound";
  static AudioClipRef Find(Assets& assets, const std::string& name) {
    return AudioClip::Find(assets, name);
  }
};

}  // namespace puff
