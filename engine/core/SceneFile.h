#pragma once
// Builds objects from scene and template files. The format is described in docs/scene-format.md.
// A build either succeeds whole or throws LoadError; nothing of a failed build reaches a scene.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"

namespace puff {

class Assets;
class Template;

struct BuiltObjects {
  // Every object of the build, parents before children, in file order.
  PooledVector<std::unique_ptr<GameObject>> objects;
  PooledVector<GameObject*> roots;
};

class SceneFile {
 public:
  // Objects nest at most this deep, counted from a scene's top level through template copies.
  static constexpr int kMaxDepth = 256;

  // Reads assets/scenes/<name>.json.
  static BuiltObjects BuildScene(Assets& assets, const std::string& name);
  // Reads a scene file from anywhere; its templates and other assets still come from `assets`.
  static BuiltObjects BuildSceneFile(Assets& assets, const std::filesystem::path& file);
  // A copy of a template, made from the recipe taken when it loaded. `depth`: how deep the
  // copy's root sits below the top level.
  static BuiltObjects BuildTemplate(const Template& templ, int depth = 0);
};

}  // namespace puff
