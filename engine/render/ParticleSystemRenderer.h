#pragma once
// Draws the particles of the ParticleSystem on the same object as camera-facing quads.
// Without a material it uses an unlit, blended round dot.

#include "engine/render/Renderer.h"

namespace puff {

class ParticleSystemRenderer : public Renderer {
 public:
  static void Describe(TypeBuilder<ParticleSystemRenderer>& t) { DescribeRenderer(t); }

 protected:
  const MaterialRef& DefaultMaterial() const override;
};

}  // namespace puff
