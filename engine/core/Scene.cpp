/*
 * Ends the scene's lifetime block before its objects go, and picks out the parentless objects.
 */
#include "engine/core/Scene.h"

namespace puff {

Scene::~Scene() { _life->alive = false; }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : _objects)
    if (!o->transform().parent()) roots.push_back(o.get());
  return roots;
}

}  // namespace puff
