/*
 * Turns a sound name into a clip by looking for its file, without opening it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/World.h"

namespace puff {

std::shared_ptr<AudioClip> AudioClip::Find(Assets& assets, const std::string& name) {
  if (!IsPlainAssetName(name)) throw LoadError("sound name \"" + name + "\" is not a plain name");
  auto folder = assets.root() / "sounds";
  // The order decides: with both files present, the .wav wins.
  for (const char* extension : {".wav", ".ogg"}) {
    auto file = folder / (name + extension);
    if (std::filesystem::is_regular_file(file)) return std::make_shared<AudioClip>(name, file);
  }
  throw LoadError("no " + name + ".wav or " + name + ".ogg in " + folder.string());
}

}  // namespace puff
