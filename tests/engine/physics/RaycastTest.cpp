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

// The end of a frame that brings a scene in carries every change listed so far into Bullet,
// ahead of the scene's first step; a ray cast in between finds a moved collider where it is now,
// not where the broadphase last had it.
TEST(RaycastAfterLoadTest, AMoveTakenInAtALoadFramesEndIsSeenBeforeTheFirstStep) {
  test::TestEngine env;
  env.WriteAsset("scenes/Next.json", R"({"objects": []})");
  GameObject& box = test::StaticBox(env.world(), "box", {0, 1, 0}, {1, 1, 1});
  env.Frames(3);
  box.transform().SetPosition({5, 1, 0});
  env.world().LoadSceneAsync("Next", LoadSceneMode::Additive);
  env.Frames(1);  // the load frame: no step
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({{5, 1, -10}, {0, 0, 1}}, hit));
  EXPECT_FALSE(Physics::Raycast({{0, 1, -10}, {0, 0, 1}}, hit));
}

// A collider is looked at again only when something tells of a change; these are the ways its
// place can change without a write of its own transform, each checked after a step as well as
// by a ray between steps.
TEST_F(RaycastTest, CollidersFollowTheTransformsAboveThemAndNewParents) {
  GameObject& root = env.world().CreateObject("root");
  GameObject& holder = env.world().CreateObject("holder");
  holder.transform().SetParent(&root.transform());
  holder.transform().SetLocalPosition({10, 0, 0});
  GameObject& blocker = Blocker();
  blocker.transform().SetParent(&holder.transform(), false);
  blocker.transform().SetLocalPosition({-10, 1, 0});
  EXPECT_EQ(FirstHit(), "blocker");

  holder.transform().SetLocalPosition({20, 0, 0});
  env.Frames(1);
  EXPECT_EQ(FirstHit(), "zone");
  root.transform().SetPosition({-10, 0, 0});  // two levels up
  EXPECT_EQ(FirstHit(), "blocker");
  root.transform().SetRotation(Quat::Euler({0, 90, 0}));
  env.Frames(1);
  EXPECT_EQ(FirstHit(), "zone");

  // Out from under the holder: its moves no longer carry the blocker, a new parent's do.
  blocker.transform().SetParent(nullptr, false);  // at (-10, 1, 0) in the world now
  EXPECT_EQ(FirstHit(), "zone");
  root.transform().SetRotation(Quat::Identity());
  EXPECT_EQ(FirstHit(), "zone");
  GameObject& other = env.world().CreateObject("other");
  other.transform().SetPosition({10, 0, 0});
  blocker.transform().SetParent(&other.transform(), false);
  env.Frames(1);
  EXPECT_EQ(FirstHit(), "blocker");
  other.transform().SetPosition({20, 0, 0});
  EXPECT_EQ(FirstHit(), "zone");

  // Hidden with its parent while the parent moves back, then shown where it is now.
  other.SetActive(false);
  other.transform().SetPosition({10, 0, 0});
  env.Frames(1);
  EXPECT_EQ(FirstHit(), "zone");
  other.SetActive(true);
  EXPECT_EQ(FirstHit(), "blocker");

  // The collider alone destroyed: it leaves at once, its object stays.
  env.world().Destroy(*blocker.GetComponent<Collider>());
  EXPECT_EQ(FirstHit(), "zone");
}

// A static collider under a body follows the body's step, and one on an object of its own that
// the step moves stays where it was put.
TEST_F(RaycastTest, ColliderUnderABodyFollowsTheBodysStep) {
  Rigidbody& ball = test::Ball(env.world(), "ball", {-10, 1, 0});
  ball.SetUseGravity(false);
  GameObject& blocker = Blocker();
  blocker.transform().SetParent(&ball.transform(), false);
  blocker.transform().SetLocalPosition({10, 0, 0});
  EXPECT_EQ(FirstHit(), "blocker");
  ball.SetVelocity({0, 10, 0});
  env.Frames(30);
  EXPECT_EQ(FirstHit(), "zone");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 50, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.gameObject.Get(), &blocker);
  EXPECT_NEAR(hit.point.y, blocker.transform().position().y + 2, 1e-3f);
  EXPECT_GT(hit.point.y, 5);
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
