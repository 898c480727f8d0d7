#pragma once
// Holds the mesh an object is drawn with; the mesh can be replaced at any time.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"

namespace puff {

class MeshFilter : public Component {
 public:
  // May be null: a holder without a mesh draws nothing.
  const MeshRef& sharedMesh() const { return _mesh; }
  const MeshRef& mesh() const { return _mesh; }
  void SetMesh(MeshRef mesh) { _mesh = std::move(mesh); }

  static void Describe(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::_mesh); }

 private:
  MeshRef _mesh;
};

}  // namespace puff
