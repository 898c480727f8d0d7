/*
 * Drops a ball onto a floor and checks in one short run that falling, contact, the collision
 * callback and a raycast work together.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

struct Counter : Component {
  int hits = 0;
  void OnCollisionEnter(const Collision&) override { ++hits; }
};

TEST(PhysicsSmoke, BallFallsOntoFloorAndReportsOnce) {
  test::TestEngine env;
  auto& floor = env.world().CreateObject("floor");
  floor.AddComponent<BoxCollider>().SetSize({10, 1, 10});
  auto& ball = env.world().CreateObject("ball");
  ball.transform().SetPosition({0, 3, 0});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>();
  auto& counter = ball.AddComponent<Counter>();
  env.Frames(180);
  // The floor is 1 thick around y = 0, so its top is at 0.5 and a ball of radius 0.5 rests at 1.
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.1f);
  // Resting contact goes on for many steps, but only its beginning may count.
  EXPECT_EQ(counter.hits, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.gameObject.Get(), &ball);
  EXPECT_NEAR(hit.point.y, 1.5f, 0.05f);
}

}  // namespace
}  // namespace puff
