/*
 * Builds the shared primitive shapes and measures the bounds of meshes. Each Make function fills a
 * Builder with quads, lathed rings or single facets, and Finish moves the arrays into a const
 * Mesh, leaving the Builder spent. Primitive hands out the finished shapes, and FieldCodec uses it
 * to turn a name in data into a mesh.
 */
#include "engine/render/Mesh.h"

#include <cmath>

namespace puff {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;

struct Builder {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;

  // The normal is taken as given, not derived from side and up, so a new face must pass the
  // matching one. Quads share no vertices, which keeps cube edges hard.
  void Quad(Vec3 corner, Vec3 side, Vec3 up, Vec3 normal) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({corner, normal, {0, 0}});
    vertices.push_back({corner + side, normal, {1, 0}});
    vertices.push_back({corner + side + up, normal, {1, 1}});
    vertices.push_back({corner + up, normal, {0, 1}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }

  // One ring of a surface of revolution about y: radius, height and the normal's
  // outward and upward parts.
  struct Ring {
    float radius, y, normalOut, normalUp;
  };
  // Joins consecutive rings into bands; every call is a strip with its own (hard) edges.
  void Lathe(const std::vector<Ring>& rings) {
    // Needs at least two rings, since v divides by their count minus one.
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t r = 0; r < rings.size(); ++r)
      for (int s = 0; s <= kSegments; ++s) {
        // s runs to 24 inclusive: the last vertex repeats the first one's place but has u = 1, so
        // the texture does not run backwards across the seam.
        float a = 2 * kPi * static_cast<float>(s) / kSegments;
        float c = std::cos(a), sn = std::sin(a);
        const Ring& ring = rings[r];
        vertices.push_back(
            {{ring.radius * c, ring.y, ring.radius * sn},
             Vec3{ring.normalOut * c, ring.normalUp, ring.normalOut * sn}.Normalized(),
             {static_cast<float>(s) / kSegments,
              static_cast<float>(r) / static_cast<float>(rings.size() - 1)}});
      }
    constexpr std::uint32_t stride = kSegments + 1;
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
      for (std::uint32_t s = 0; s < kSegments; ++s) {
        // With 25 vertices a ring, r = 1 and s = 2 give a = base + 27 and b = base + 52, the same
        // angle one ring on.
        std::uint32_t a = base + r * stride + s, b = a + stride;
        indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
      }
  }

  // A half sphere of `radius` centred at height `centreY`, towards +y or -y.
  void Dome(float radius, float centreY, float upSign, std::vector<Ring>& rings, int steps) {
    for (int i = 0; i <= steps; ++i) {
      // t is the angle from the equator. Both signs list rings from top to bottom: the upper dome
      // goes from 90 degrees to 0, the lower from 0 to 90, so two domes can be joined in one
      // lathe.
      float t = static_cast<float>(upSign > 0 ? steps - i : i) / steps * (kPi / 2);
      float out = std::cos(t), up = std::sin(t) * upSign;
      rings.push_back({radius * out, centreY + radius * up, out, up});
    }
  }

  std::shared_ptr<const Mesh> Finish(const char* name) {
    return std::make_shared<const Mesh>(name, std::move(vertices), std::move(indices));
  }
};

std::shared_ptr<const Mesh> MakeCube() {
  Builder b;
  const float h = 0.5f;
  b.Quad({-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  b.Quad({h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  b.Quad({h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
  b.Quad({-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
  b.Quad({-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  b.Quad({-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
  return b.Finish("Cube");
}

std::shared_ptr<const Mesh> MakeSphere() {
  Builder b;
  std::vector<Builder::Ring> rings;
  b.Dome(0.5f, 0, 1, rings, 8);
  // Both domes contain the equator; without dropping one the sphere would have an extra band of
  // zero height.
  rings.pop_back();
  b.Dome(0.5f, 0, -1, rings, 8);
  b.Lathe(rings);
  return b.Finish("Sphere");
}

std::shared_ptr<const Mesh> MakeCapsule() {
  Builder b;
  std::vector<Builder::Ring> rings;
  b.Dome(0.5f, 0.5f, 1, rings, 6);
  // Here both equators stay: they lie at y 0.5 and -0.5, and the band between them is the straight
  // wall.
  b.Dome(0.5f, -0.5f, -1, rings, 6);
  b.Lathe(rings);
  return b.Finish("Capsule");
}

std::shared_ptr<const Mesh> MakeCylinder() {
  Builder b;
  // Three separate strips, because the rims need two normals: up or down on the caps, outward on
  // the wall.
  b.Lathe({{0, 1, 0, 1}, {0.5f, 1, 0, 1}});
  b.Lathe({{0.5f, 1, 1, 0}, {0.5f, -1, 1, 0}});
  b.Lathe({{0.5f, -1, 0, -1}, {0, -1, 0, -1}});
  return b.Finish("Cylinder");
}

std::shared_ptr<const Mesh> MakePlane() {
  Builder b;
  b.Quad({-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0});
  return b.Finish("Plane");
}

std::shared_ptr<const Mesh> MakeQuad() {
  Builder b;
  b.Quad({-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  return b.Finish("Quad");
}

// Eight-sided cut: a flat table, crown facets down to the girdle, pavilion facets to the point.
// Every triangle has its own vertices, so each facet catches the light on its own.
std::shared_ptr<const Mesh> MakeGem() {
  Builder b;
  constexpr int kSides = 8;
  const float tableY = 0.2f, girdleY = 0.05f, culetY = -0.5f, tableR = 0.28f, girdleR = 0.5f;
  auto ring = [](float radius, float y, int i, float turn) {
    float a = 2 * kPi * (static_cast<float>(i) + turn) / kSides;
    return Vec3{radius * std::cos(a), y, radius * std::sin(a)};
  };
  auto facet = [&b](Vec3 p0, Vec3 p1, Vec3 p2) {
    // The normal follows from the corner order, so swapping two corners would light the facet from
    // the wrong side.
    Vec3 n = Cross(p1 - p0, p2 - p0).Normalized();
    auto base = static_cast<std::uint32_t>(b.vertices.size());
    b.vertices.push_back({p0, n, {0, 0}});
    b.vertices.push_back({p1, n, {1, 0}});
    b.vertices.push_back({p2, n, {0.5f, 1}});
    b.indices.insert(b.indices.end(), {base, base + 1, base + 2});
  };
  Vec3 top{0, tableY, 0}, culet{0, culetY, 0};
  for (int i = 0; i < kSides; ++i) {
    // The half turn puts table corner 0 at 22.5 degrees, midway between the girdle corners at 0
    // and 45.
    Vec3 t0 = ring(tableR, tableY, i, 0.5f), t1 = ring(tableR, tableY, i + 1, 0.5f);
    Vec3 g0 = ring(girdleR, girdleY, i, 0), g1 = ring(girdleR, girdleY, i + 1, 0);
    facet(top, t1, t0);
    facet(t0, t1, g1);
    facet(t0, g1, g0);
    facet(g0, g1, culet);
  }
  return b.Finish("Gem");
}

}  // namespace

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : _name(std::move(name)), _vertices(std::move(vertices)), _indices(std::move(indices)) {
  if (_vertices.empty()) return;
  // Starts from a real vertex, not zero, so the bounds of a mesh away from the origin are not
  // stretched to it.
  _min = _max = _vertices.front().position;
  for (const MeshVertex& v : _vertices) {
    _min = {std::min(_min.x, v.position.x), std::min(_min.y, v.position.y),
            std::min(_min.z, v.position.z)};
    _max = {std::max(_max.x, v.position.x), std::max(_max.y, v.position.y),
            std::max(_max.z, v.position.z)};
  }
}

const std::shared_ptr<const Mesh>& Mesh::Primitive(PrimitiveType type) {
  // The order must match PrimitiveType, whose value is the index. All seven are built on the first
  // call and shared from then on.
  static const std::array<std::shared_ptr<const Mesh>, 7> primitives{
      MakeCube(), MakeSphere(), MakeCapsule(), MakeCylinder(), MakePlane(), MakeQuad(), MakeGem()};
  return primitives[static_cast<std::size_t>(type)];
}

void FieldCodec<MeshRef>::Read(const FieldSource& src, MeshRef& out) {
  if (src.IsNull()) {
    out = nullptr;
    return;
  }
  PrimitiveType type{};
  FieldCodec<PrimitiveType>::Read(src, type);
  out = Mesh::Primitive(type);
}

}  // namespace puff
