#include "engine/audio/AudioClip.h"

namespace puff {

std::shared_ptr<AudioClip> AssetTraits<AudioClip>::Load(Assets& assets, const std::string& name,
                                                        const std::filesystem::path& file) {
  if (std::filesystem::is_regular_file(file)) return std::make_shared<AudioClip>(name, file);
  auto ogg = assets.PathOf(kFolder, name, ".ogg");
  if (std::filesystem::is_regular_file(ogg)) return std::make_shared<AudioClip>(name, ogg);
  throw LoadError("no " + file.string() + " nor " + ogg.string());
}

}  // namespace puff
