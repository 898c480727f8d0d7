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

namespace {

// Made with the program, not by the first renderer that asks while a level plays.
const MaterialRef g_plain = [] {
  auto m = std::make_shared<Material>();
  m->name = "Default";
  return m;
}();

}  // namespace

const MaterialRef& Renderer::DefaultMaterial() const { return g_plain; }

}  // namespace puff
