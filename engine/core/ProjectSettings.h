#pragma once
// Project-wide settings read from assets/project.json: the named collision layers, which layers
// meet, and the physics world's settings.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/math/Vec.h"

namespace puff {

class ProjectSettings {
 public:
  static constexpr int kLayerCount = 32;

  // Reads the file; a missing file leaves the defaults, a malformed one throws LoadError.
  void Load(const std::filesystem::path& file);

  static ProjectSettings& Get();

  // -1 for names that no layer has.
  int NameToLayer(std::string_view name) const;
  const std::string& LayerToName(int layer) const;
  bool LayersCollide(int a, int b) const { return (_collides[a] >> b) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);
  void SetLayerName(int layer, std::string name) { _layers.at(layer) = std::move(name); }

  bool queriesHitTriggers = true;
  Vec3 gravity{0, -9.81f, 0};
  // Contact solver passes per step: enough for a crowd of a thousand pressed against a wall.
  int solverIterations = 40;
  // The collector that analytics events are posted to; empty: none, they stay queued.
  std::string analyticsEndpoint;
  // Developer affordances: cheat keys, the frame-time overlay and plain log lines on the
  // console. Off for players; `--debug` or "debug": true in the project file turns them on.
  bool debug = false;

 private:
  std::array<std::string, kLayerCount> _layers{"Default"};
  std::array<std::uint32_t, kLayerCount> _collides = [] {
    std::array<std::uint32_t, kLayerCount> all{};
    all.fill(0xffffffffu);
    return all;
  }();
};

class LayerMask {
 public:
  static int NameToLayer(std::string_view name) { return ProjectSettings::Get().NameToLayer(name); }
  static const std::string& LayerToName(int layer) {
    return ProjectSettings::Get().LayerToName(layer);
  }
};

}  // namespace puff
