#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace puff {
namespace {

void ExpectSameBits(Vec3 a, Vec3 b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

// Physics reads a moved collider's pose in one walk; it must be what the three readers give, to
// the bit, or Bullet would be handed other poses than before. A chain of turned, moved and
// unevenly scaled objects, as shallow as one and deeper than the walk keeps on its stack.
TEST(TransformTest, WorldPoseIsPositionRotationAndScaleToTheBit) {
  for (int depth : {1, 2, 5, 20}) {
    SCOPED_TRACE(depth);
    std::vector<std::unique_ptr<GameObject>> chain;
    for (int i = 0; i < depth; ++i) {
      chain.push_back(std::make_unique<GameObject>("o" + std::to_string(i)));
      Transform& t = chain.back()->transform();
      if (i > 0) t.SetParent(&chain[i - 1]->transform(), false);
      float f = static_cast<float>(i + 1);
      t.SetLocalPosition({0.3f * f, -1.7f + f, 2.9f / f});
      t.SetLocalRotation(Quat::Euler({13.7f * f, -41.3f + f, 7.1f * f}));
      t.SetLocalScale({1.1f + 0.1f * f, 0.7f, 1.3f / f});
    }
    const Transform& leaf = chain.back()->transform();
    Transform::WorldPose pose = leaf.worldPose();
    ExpectSameBits(pose.position, leaf.position());
    ExpectSameBits(pose.scale, leaf.lossyScale());
    Quat r = leaf.rotation();
    EXPECT_EQ(pose.rotation.x, r.x);
    EXPECT_EQ(pose.rotation.y, r.y);
    EXPECT_EQ(pose.rotation.z, r.z);
    EXPECT_EQ(pose.rotation.w, r.w);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->transform().SetParent(nullptr);
  }
}

}  // namespace
}  // namespace puff
