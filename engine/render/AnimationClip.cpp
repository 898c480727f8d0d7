/*
 * Loads clips from JSON and samples their curves. Load rejects empty curves and key times that do
 * not rise, and Sample depends on both: it reads the first key unchecked and divides by the gap
 * between two keys.
 */
#include "engine/render/AnimationClip.h"

namespace puff {

Vec3 AnimationCurve::Sample(float time) const {
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (time < keys[i].time) {
      const AnimationKey &a = keys[i - 1], &b = keys[i];
      // Between a key of 30 at 0 and one of -30 at 0.3, time 0.1 is a third of the way and gives
      // 10.
      return Lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
    }
  return keys.back().value;
}

std::shared_ptr<AnimationClip> AssetTraits<AnimationClip>::Load(Assets& assets,
                                                                const std::string& name,
                                                                const std::filesystem::path& file) {
  auto clip = LoadDescribedJson<AnimationClip>(assets, file);
  clip->name = name;
  auto fail = [&](std::size_t curve, const std::string& what) {
    throw LoadError(file.string() + ": curves[" + std::to_string(curve) + "]: " + what);
  };
  // Written as a negation so that NaN fails too.
  if (!(clip->length > 0)) throw LoadError(file.string() + ": length must be above 0");
  for (std::size_t c = 0; c < clip->curves.size(); ++c) {
    const auto& keys = clip->curves[c].keys;
    if (keys.empty()) fail(c, "a curve needs at least one key");
    for (std::size_t k = 1; k < keys.size(); ++k)
      if (!(keys[k].time > keys[k - 1].time))
        fail(c, "key times must rise, see keys[" + std::to_string(k) + "]");
  }
  return clip;
}

}  // namespace puff
