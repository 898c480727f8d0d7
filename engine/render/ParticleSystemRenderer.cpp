#include "engine/render/ParticleSystemRenderer.h"

namespace puff {

PUFF_REGISTER_COMPONENT(ParticleSystemRenderer)

namespace {

// Made with the program, not by the first effect of a level (a death's puff) while it plays.
const MaterialRef g_dot = [] {
  auto m = std::make_shared<Material>();
  m->name = "Default-Particle";
  m->mainTexture = Texture::Builtin("SoftDot");
  m->unlit = true;
  m->transparent = true;
  return m;
}();

}  // namespace

const MaterialRef& ParticleSystemRenderer::DefaultMaterial() const { return g_dot; }

}  // namespace puff
