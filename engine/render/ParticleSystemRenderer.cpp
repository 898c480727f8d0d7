/*
 * Registers the component and builds its fallback material on first use; one static instance is
 * shared, so editing it would change every user.
 */
#include "engine/render/ParticleSystemRenderer.h"

namespace puff {

PUFF_REGISTER_COMPONENT(ParticleSystemRenderer)

const MaterialRef& ParticleSystemRenderer::DefaultMaterial() const {
  static const MaterialRef dot = [] {
    auto m = std::make_shared<Material>();
    m->name = "Default-Particle";
    m->mainTexture = Texture::Builtin("SoftDot");
    m->unlit = true;
    m->transparent = true;
    return m;
  }();
  return dot;
}

}  // namespace puff
