#pragma once
// A sound under assets/sounds, NAME.wav or NAME.ogg, referenced by name. The clip knows its file
// and what its header says; decoding is the audio device's business.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Assets.h"

namespace puff {

class AudioClip {
 public:
  AudioClip(std::string name, std::filesystem::path path) : _name(std::move(name)), _path(std::move(path)) {}

  const std::string& name() const { return _name; }
  const std::filesystem::path& path() const { return _path; }

 private:
  std::string _name;
  std::filesystem::path _path;
};

template <>
struct AssetTraits<AudioClip> {
  static constexpr const char* kFolder = "sounds";
  static constexpr const char* kExtension = ".wav";  // or .ogg, looked for when no .wav exists
  static constexpr const char* kKind = "sound";
  static std::shared_ptr<AudioClip> Load(Assets& assets, const std::string& name,
                                         const std::filesystem::path& file);
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace puff
