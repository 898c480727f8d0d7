#include "engine/render/DrawBatcher.h"

#include <gtest/gtest.h>

#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"

namespace puff {
namespace {

DrawItem At(const Mesh& mesh, Vec3 position, float distance = 0, const Texture* texture = nullptr) {
  return {&mesh, texture, false, Mat4::TRS(position, Quat{}, {1, 1, 1}), Color{1, 1, 1, 1},
          distance};
}

TEST(DrawBatcherTest, ACrowdOfAlikeMenIsOneCallPerPartWhateverItsSize) {
  const Mesh& capsule = *Mesh::Primitive(PrimitiveType::Capsule);
  const Mesh& sphere = *Mesh::Primitive(PrimitiveType::Sphere);
  for (int men : {5, 500}) {
    DrawBatcher batcher;
    // Interleaved as a scene walk finds them: body, head, body, head...
    for (int i = 0; i < men; ++i) {
      batcher.Add(At(capsule, {static_cast<float>(i), 0, 0}));
      batcher.Add(At(sphere, {static_cast<float>(i), 1, 0}));
    }
    batcher.BuildGrouped();
    ASSERT_EQ(batcher.batches().size(), 2u) << men << " men";
    int total = 0;
    for (const DrawBatch& b : batcher.batches()) {
      total += b.count;
      for (int k = b.first; k < b.first + b.count; ++k)
        EXPECT_EQ(batcher.items()[static_cast<std::size_t>(k)].mesh, b.mesh);
    }
    EXPECT_EQ(total, 2 * men);
  }
}

TEST(DrawBatcherTest, BlendedItemsKeepFarToNearAndShareOnlyWithNeighbours) {
  const Mesh& quad = *Mesh::Primitive(PrimitiveType::Quad);
  const Mesh& cube = *Mesh::Primitive(PrimitiveType::Cube);
  DrawBatcher batcher;
  batcher.Add(At(quad, {}, 1));
  batcher.Add(At(cube, {}, 5));
  batcher.Add(At(quad, {}, 9));
  batcher.Add(At(quad, {}, 7));
  batcher.BuildFarToNear();
  // quad 9, quad 7 | cube 5 | quad 1: merging the two quad runs would draw the near one early.
  ASSERT_EQ(batcher.batches().size(), 3u);
  EXPECT_EQ(batcher.batches()[0].count, 2);
  EXPECT_EQ(batcher.items()[0].distance, 9);
  EXPECT_EQ(batcher.batches()[1].mesh, &cube);
  EXPECT_EQ(batcher.items()[3].distance, 1);
}

TEST(FrustumTest, DropsOnlySpheresWhollyOutsideTheView) {
  // A camera at the origin looking along +z, 60 degrees, square picture.
  Mat4 viewProjection =
      Mat4::Perspective(60, 1, 0.3f, 100) * Mat4::View({0, 0, 0}, Quat{});
  Frustum frustum(viewProjection);
  struct Case {
    Vec3 centre;
    float radius;
    bool visible;
  } cases[] = {
      {{0, 0, 10}, 0.5f, true},     // straight ahead
      {{0, 0, -10}, 0.5f, false},   // behind
      {{30, 0, 10}, 0.5f, false},   // far to the right
      {{30, 0, 10}, 30.0f, true},   // a big one reaching in
      {{0, 0, 150}, 1.0f, false},   // beyond the far plane
      {{0, 6.5f, 10}, 1.0f, true},  // just over the top edge, partly in
      {{0, 7.5f, 10}, 1.0f, false}, // just wholly over it
  };
  for (const Case& c : cases)
    EXPECT_EQ(frustum.SphereVisible(c.centre, c.radius), c.visible)
        << c.centre.x << "," << c.centre.y << "," << c.centre.z;
}

TEST(FrustumTest, BoundsFollowTheObjectsScaleAndPlace) {
  const Mesh& cube = *Mesh::Primitive(PrimitiveType::Cube);
  BoundingSphere b = BoundsOf(cube, Mat4::TRS({4, 0, 0}, Quat{}, {2, 1, 1}));
  EXPECT_NEAR(b.centre.x, 4, 1e-5);
  // Half the cube's diagonal, stretched by the largest scale.
  EXPECT_NEAR(b.radius, 2 * std::sqrt(3.0f) * 0.5f, 1e-4);
}

}  // namespace
}  // namespace puff
