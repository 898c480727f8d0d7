/*
 * Casts one fixed ray along +z at a zone box, with or without a blocker box in front of it, and
 * checks which of them answers. Each test gets a new engine from the fixture, and most go through
 * FirstHit, which turns a query into the name of the object hit. No test runs a frame, so the
 * queries must see colliders as they stand at the time of the call.
 */
#include <gtest/gtest.h>

#include "engine/core/ProjectSettings.h"
#include "engine/physics/Physics.h"
#include "support/PhysicsTestObjects.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

const Ray kForward{{0, 1, -10}, {0, 0, 1}};

class RaycastTest : public ::testing::Test {
 protected:
  RaycastTest() {
    zone = &test::StaticBox(env.world(), "zone", {0, 1, 10}, {4, 4, 2});
    zone->SetLayer(LayerMask::NameToLayer("SpawnZone"));
  }
  GameObject& Blocker(bool trigger = false) {
    // Stands between the ray's start and the zone, with its near face at z = -0.5, so it hides the
    // zone whenever the query counts it.
    return test::StaticBox(env.world(), "blocker", {0, 1, 0}, {4, 4, 1}, trigger);
  }
  std::string FirstHit(QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    RaycastHit hit;
    if (!Physics::Raycast(kForward, hit, Physics::kInfinity, Physics::DefaultRaycastLayers(), q))
      return "nothing";
    return hit.gameObject->name();
  }

  // Members are built before the constructor's body runs, so the world and the project's layer
  // names are ready when the zone is made.
  test::TestEngine env{[] {
    EngineConfig c;
    c.assetsDir = PUFF_SOURCE_DIR "/assets";  // the project's layers
    c.dataDir = test::MakeTempFolder("puff-data");
    return c;
  }()};
  GameObject* zone = nullptr;
};

TEST_F(RaycastTest, FirstColliderAlongTheRayCounts) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kForward, hit));
  EXPECT_EQ(hit.gameObject.Get(), zone);
  EXPECT_EQ(hit.gameObject->layer(), LayerMask::NameToLayer("SpawnZone"));
  // The zone is centred at z = 10 and is 2 deep, so its near face is at 9, which is 19 from the
  // start at -10.
  EXPECT_NEAR(hit.point.z, 9, 1e-4f);
  EXPECT_NEAR(hit.distance, 19, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);

  Blocker();  // added this frame, before any step: rays see it already
  EXPECT_EQ(FirstHit(), "blocker");
  // A reach of 5 ends at z = -5, short of the blocker.
  EXPECT_FALSE(Physics::Raycast(kForward, 5.0f));
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 1, -10}, {0, 0, -1}}));
}

TEST_F(RaycastTest, TriggersAreHitAsTheEngineWideSettingSays) {
  Blocker(true);
  EXPECT_EQ(FirstHit(), "blocker");  // the default: rays hit triggers
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(FirstHit(), "zone");
  EXPECT_EQ(FirstHit(QueryTriggerInteraction::Collide), "blocker");
  // Back to true, so that the miss below can only come from the query's own Ignore.
  Physics::SetQueriesHitTriggers(true);
  EXPECT_EQ(FirstHit(QueryTriggerInteraction::Ignore), "zone");
}

TEST_F(RaycastTest, LayerMaskAndTheIgnoreRaycastLayer) {
  GameObject& blocker = Blocker();
  blocker.SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
  EXPECT_EQ(FirstHit(), "zone");
  RaycastHit hit;
  // Only layer 0 is asked for, and neither box is on it.
  EXPECT_FALSE(Physics::Raycast(kForward, hit, Physics::kInfinity, 1 << 0));
  EXPECT_TRUE(Physics::Raycast(kForward, hit, Physics::kInfinity, Physics::kAllLayers));
  EXPECT_EQ(hit.gameObject.Get(), &blocker);
}

TEST_F(RaycastTest, HiddenAndMovedCollidersAreSeenAsTheyAreNow) {
  GameObject& blocker = Blocker();
  blocker.SetActive(false);
  EXPECT_EQ(FirstHit(), "zone");
  blocker.SetActive(true);
  EXPECT_EQ(FirstHit(), "blocker");
  blocker.transform().SetPosition({10, 1, 0});
  EXPECT_EQ(FirstHit(), "zone");
  env.world().Destroy(blocker);
  // Moved back onto the ray, since off to the side it would be missed even if its collider were
  // still there.
  blocker.transform().SetPosition({0, 1, 0});
  EXPECT_EQ(FirstHit(), "zone");
}

TEST_F(RaycastTest, UnlimitedRayReachesFarWithAPrecisePoint) {
  test::StaticBox(env.world(), "far", {0, 1, 4000}, {4, 4, 2});
  // The zone would otherwise be hit first. The far box's near face is at 4000 - 1 = 3999.
  env.world().Destroy(*zone);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kForward, hit));
  EXPECT_EQ(hit.gameObject->name(), "far");
  EXPECT_NEAR(hit.point.z, 3999, 0.01f);
}

}  // namespace
}  // namespace puff
