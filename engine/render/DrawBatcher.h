#pragma once
// Groups what is drawn into instanced batches: every item that shares a mesh, a texture and
// lighting goes into one draw call with its own matrix and colour, so the number of calls
// follows the kinds of things on screen, not how many there are.

#include <array>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Mat4.h"

namespace puff {

class Mesh;
class Texture;

struct DrawItem {
  const Mesh* mesh;
  const Texture* texture;
  bool unlit;
  Mat4 model;
  Color color;
  float distance;  // from the eye, for blended items
  int order = 0;   // when it was added: ties keep it, so the picture does not flicker
};

struct DrawBatch {
  const Mesh* mesh;
  const Texture* texture;
  bool unlit;
  int first;  // index of the batch's first item in items()
  int count;
};

class DrawBatcher {
 public:
  void Clear();
  void Add(const DrawItem& item);

  // Solid items: sorted so that alike items are neighbours, then grouped.
  void BuildGrouped();
  // Blended items: drawn far to near, so only alike neighbours in that order share a call.
  void BuildFarToNear();

  const std::vector<DrawItem>& items() const { return _items; }
  const std::vector<DrawBatch>& batches() const { return _batches; }

 private:
  void Group();

  std::vector<DrawItem> _items;
  std::vector<DrawBatch> _batches;
};

// The world-space sphere around a mesh's bounds under `model`.
struct BoundingSphere {
  Vec3 centre;
  float radius;
};
BoundingSphere BoundsOf(const Mesh& mesh, const Mat4& model);

}  // namespace puff
