/*
 * Chooses the material a renderer draws with and makes a private copy the first time material() is
 * called; drawnMaterial() looks without copying.
 */
#include "engine/render/Renderer.h"

namespace puff {

const MaterialRef& Renderer::material() {
  if (!_ownsMaterial) {
    const MaterialRef& source = _sharedMaterial ? _sharedMaterial : DefaultMaterial();
    // source may refer to _sharedMaterial itself, so the copy is finished before that is replaced.
    auto copy = std::allocate_shared<Material>(PoolAllocator<Material>(), *source);
    copy->name += " (Instance)";
    _sharedMaterial = std::move(copy);
    _ownsMaterial = true;
  }
  return _sharedMaterial;
}

void Renderer::SetMaterial(MaterialRef material) {
  _sharedMaterial = std::move(material);
  // The new material may be shared, so the next material() call copies again.
  _ownsMaterial = false;
}

const MaterialRef& Renderer::drawnMaterial() const {
  return _sharedMaterial ? _sharedMaterial : DefaultMaterial();
}

const MaterialRef& Renderer::DefaultMaterial() const {
  static const MaterialRef plain = [] {
    auto m = std::make_shared<Material>();
    m->name = "Default";
    return m;
  }();
  return plain;
}

}  // namespace puff
