#pragma once
// Triangles with normals and texture coordinates. The primitives are shared, built once:
// Cube (1 unit), Sphere (diameter 1), Capsule (height 2, radius 0.5), Cylinder (height 2,
// radius 0.5), Plane (10 x 10 units, facing up), Quad (1 x 1, facing -z), Gem (a cut stone,
// 1 across and 1 high, its flat table up).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/math/Vec.h"
#include "engine/render/GpuSlot.h"

namespace puff {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Gem };

template <>
struct EnumNames<PrimitiveType> {
  static constexpr std::array<std::pair<std::string_view, PrimitiveType>, 7> kNames{{
      {"Cube", PrimitiveType::Cube},
      {"Sphere", PrimitiveType::Sphere},
      {"Capsule", PrimitiveType::Capsule},
      {"Cylinder", PrimitiveType::Cylinder},
      {"Plane", PrimitiveType::Plane},
      {"Quad", PrimitiveType::Quad},
      {"Gem", PrimitiveType::Gem},
  }};
};

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

class Mesh {
 public:
  Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

  static const std::shared_ptr<const Mesh>& Primitive(PrimitiveType type);

  const std::string& name() const { return _name; }
  const std::vector<MeshVertex>& vertices() const { return _vertices; }
  const std::vector<std::uint32_t>& indices() const { return _indices; }  // triangles
  Vec3 boundsMin() const { return _min; }
  Vec3 boundsMax() const { return _max; }

  const GpuSlot& gpu() const { return _gpu; }

 private:
  std::string _name;
  std::vector<MeshVertex> _vertices;
  std::vector<std::uint32_t> _indices;
  Vec3 _min, _max;
  GpuSlot _gpu;
};

using MeshRef = std::shared_ptr<const Mesh>;

// Files name a primitive: "mesh": "Sphere" (or null for no mesh).
template <>
struct FieldCodec<MeshRef> {
  static void Read(const FieldSource& src, MeshRef& out);
};

}  // namespace puff
