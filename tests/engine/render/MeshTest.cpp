/*
 * Checks the built-in shapes and how scene files refer to them. Each shape is fetched by type and
 * tested for size, whole triangles, indices in range and unit normals. Scene files name a shape on
 * a MeshFilter; the loader turns that name into the same mesh object or refuses the file.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

// The bounds are exact expectations, not limits: a capsule or cylinder is 2 high and 1 wide, a
// plane is 10 by 10 lying flat, and a quad stands upright facing along z.
TEST(MeshTest, PrimitivesHaveTheirDocumentedSizeAndSoundTriangles) {
  struct Case {
    PrimitiveType type;
    Vec3 min, max;
  };
  for (Case c : {Case{PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                 Case{PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                 Case{PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                 Case{PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                 Case{PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}},
                 Case{PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}}) {
    const Mesh& mesh = *Mesh::Primitive(c.type);
    SCOPED_TRACE(mesh.name());
    EXPECT_NEAR(Distance(mesh.boundsMin(), c.min), 0, 1e-5);
    EXPECT_NEAR(Distance(mesh.boundsMax(), c.max), 0, 1e-5);
    ASSERT_FALSE(mesh.indices().empty());
    EXPECT_EQ(mesh.indices().size() % 3, 0u);
    // An index equal to the vertex count is already out of range. ASSERT stops at the first bad
    // one and so avoids thousands of failures.
    for (std::uint32_t i : mesh.indices()) ASSERT_LT(i, mesh.vertices().size());
    for (const MeshVertex& v : mesh.vertices()) ASSERT_NEAR(v.normal.Length(), 1, 1e-4);
  }
  // Asking twice gives the same object, so meshes can be compared by pointer, as the next test
  // does.
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Sphere), Mesh::Primitive(PrimitiveType::Sphere));
}

TEST(MeshTest, FilesNameAPrimitiveOrNone) {
  test::TestEngine env;
  // A null mesh and a missing key both leave the filter empty; only a name that matches no shape
  // is an error.
  env.WriteAsset("scenes/M.json", R"({"objects": [
      {"name": "a", "components": [{"type": "MeshFilter", "mesh": "Capsule"}]},
      {"name": "b", "components": [{"type": "MeshFilter", "mesh": null}]},
      {"name": "c", "components": [{"type": "MeshFilter"}]}]})");
  env.world().LoadSceneNow("M");
  EXPECT_EQ(env.world().Find("a")->GetComponent<MeshFilter>()->mesh(),
            Mesh::Primitive(PrimitiveType::Capsule));
  EXPECT_FALSE(env.world().Find("b")->GetComponent<MeshFilter>()->mesh());
  EXPECT_FALSE(env.world().Find("c")->GetComponent<MeshFilter>()->mesh());

  env.WriteAsset(
      "scenes/Bad.json",
      R"({"objects": [{"name": "a", "components": [{"type": "MeshFilter", "mesh": "Donut"}]}]})");
  try {
    env.world().LoadSceneNow("Bad");
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("Donut"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Bad.json"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace puff
