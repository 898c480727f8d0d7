#include "engine/core/ProjectSettings.h"

namespace puff {

ProjectSettings& ProjectSettings::Get() {
  static ProjectSettings settings;
  return settings;
}

int ProjectSettings::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (_layers[i] == name) return i;
  return -1;
}

const std::string& ProjectSettings::LayerToName(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? _layers[layer] : none;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
  auto set = [&](int x, int y) {
    if (collide) {
      _collides[x] |= 1u << y;
    } else {
      _collides[x] &= ~(1u << y);
    }
  };
  set(a, b);
  set(b, a);
}

}  // namespace puff
