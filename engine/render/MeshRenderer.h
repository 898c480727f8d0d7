#pragma once
// Draws the object's MeshFilter mesh with the renderer's material.

#include "engine/render/Renderer.h"

namespace puff {

class MeshRenderer : public Renderer {
 public:
  static void Describe(TypeBuilder<MeshRenderer>& t) { DescribeRenderer(t); }
};

}  // namespace puff
