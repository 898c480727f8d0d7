/*
 * Sorts the collected draw items and cuts the list into runs that one instanced call can draw.
 * Callers clear, add items, then run one of the two builds, which both end in Group. Batches refer
 * to items by index, so after adding more items a build must run again.
 */
#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/render/Mesh.h"

namespace puff {

namespace {

bool Alike(const DrawItem& a, const DrawItem& b) {
  return a.mesh == b.mesh && a.texture == b.texture && a.unlit == b.unlit;
}

}  // namespace

void DrawBatcher::Clear() {
  _items.clear();
  _batches.clear();
}

void DrawBatcher::Add(const DrawItem& item) {
  _items.push_back(item);
  _items.back().order = static_cast<int>(_items.size());
}

// Plain sorts with the adding order as the last key: stable without a stable sort's buffer.
void DrawBatcher::BuildGrouped() {
  std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
    return std::tie(a.mesh, a.texture, a.unlit, a.order) <
           std::tie(b.mesh, b.texture, b.unlit, b.order);
  });
  Group();
}

void DrawBatcher::BuildFarToNear() {
  // Distances are swapped between the sides, orders are not: 9 comes before 4, and equal distances
  // keep the adding order.
  std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
    return std::tie(b.distance, a.order) < std::tie(a.distance, b.order);
  });
  Group();
}

void DrawBatcher::Group() {
  _batches.clear();
  for (std::size_t i = 0; i < _items.size(); ++i) {
    const DrawItem& item = _items[i];
    // A batch exists only from the second item on, so i - 1 is in range.
    if (!_batches.empty() && Alike(_items[i - 1], item)) {
      ++_batches.back().count;
      continue;
    }
    _batches.push_back({item.mesh, item.texture, item.unlit, static_cast<int>(i), 1});
  }
}

BoundingSphere BoundsOf(const Mesh& mesh, const Mat4& model) {
  Vec3 low = mesh.boundsMin(), high = mesh.boundsMax();
  Vec3 centre = (low + high) * 0.5f, half = (high - low) * 0.5f;
  Mat4::Vec4 c = model.Transform(centre);
  // The longest column is the largest stretch: scales of 1, 2 and 3 multiply the radius by 3.
  float scale = 0;
  for (int col = 0; col < 3; ++col)
    scale = std::max(scale, Vec3{model(0, col), model(1, col), model(2, col)}.Length());
  return {{c.x, c.y, c.z}, half.Length() * scale};
}

}  // namespace puff
