/*
 * Checks that a RayCreator makes rays from its object's world position along a normalized
 * direction, and that it can remove itself.
 */
#include "game/util/RayCreator.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace game {
namespace {

TEST(RayCreatorTest, RaysStartAtTheObjectInTheUnitDirection) {
  puff::test::TestEngine env;
  auto& parent = env.world().CreateObject("parent");
  parent.transform().SetPosition({1, 0, 0});
  auto& object = env.world().CreateObject("eye", &parent.transform());
  // The local position (0, 2, 3) under a parent at (1, 0, 0) makes (1, 2, 3) in the world, so a
  // ray built from the local position would fail.
  object.transform().SetLocalPosition({0, 2, 3});
  auto& creator = object.AddComponent<RayCreator>();

  puff::Ray ray = creator.CreateRay();
  EXPECT_EQ(ray.origin, puff::Vec3(1, 2, 3));
  EXPECT_EQ(ray.direction, puff::Vec3(0, 0, 0));
  // A length of 4 is scaled down to 1. Before a direction is set, the ray has the zero vector.
  creator.SetDirection({0, -4, 0});
  EXPECT_EQ(creator.CreateRay().direction, puff::Vec3(0, -1, 0));

  puff::Ref<RayCreator> ref(&creator);
  // Only the component goes: its reference turns empty while the object can still be found.
  creator.Suicide();
  env.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(env.world().Find("eye"), &object);
}

}  // namespace
}  // namespace game
