#pragma once
// A loaded scene: the owner of its game objects, in creation order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"

namespace puff {

class Scene {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return _name; }
  bool isLoaded() const { return _loaded; }
  std::vector<GameObject*> GetRootGameObjects() const;
  const PooledVector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

  const LifetimePtr& GetLifetime() const { return _life; }

 private:
  friend class World;
  std::string _name;
  bool _loaded = false;
  std::uint64_t _order = 0;  // when the world made it: orders the scenes
  PooledVector<std::unique_ptr<GameObject>> _objects;
  LifetimePtr _life = MakeLifetime();
};

}  // namespace puff
