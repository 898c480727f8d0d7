/*
 * Checks how bodies answer to forces, kinematic switches, moves made by code, scale and drag, by
 * running whole frames and reading the transforms and velocities afterwards. A frame is 1/60 s and
 * a fixed step 0.02 s, so 60 frames make 50 steps or one second, and the expected numbers are
 * worked out from that. Every test has its own engine and world through the fixture. Bodies that
 * must move only as the test says are made without gravity; the others fall onto a floor whose top
 * is at y = 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/PhysicsTestObjects.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

// Asks for the same push every fixed step, in the given mode.
class Pusher : public Component {
 public:
  Pusher(Vec3 push, ForceMode mode) : _push(push), _mode(mode) {}
  // A push counts for one step only, so a steady one has to be asked for again in each.
  void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(_push, _mode); }

 private:
  Vec3 _push;
  ForceMode _mode;
};

class RigidbodyTest : public ::testing::Test {
 protected:
  // Without gravity, the velocity changes only through what the test applies, through drag or
  // through contacts. The world owns the ball; the reference is for use within the test.
  Rigidbody& FloatingBall(const std::string& name, Vec3 at, float mass) {
    Rigidbody& b = test::Ball(env.world(), name, at, mass);
    b.SetUseGravity(false);
    return b;
  }
  test::TestEngine env;
};

TEST_F(RigidbodyTest, AccelerationIsTheSameWhateverTheMassForceIsNot) {
  std::vector<Rigidbody*> accelerated, forced;
  for (float mass : {0.5f, 1.0f, 50.0f}) {
    // The x offsets (5, 10 and 500) and the 20 units of height keep the balls from touching, which
    // would spoil the velocities.
    Rigidbody& a = FloatingBall("a", {mass * 10, 0, 0}, mass);
    a.gameObject().AddComponent<Pusher>(Vec3{0, 0, 3}, ForceMode::Acceleration);
    accelerated.push_back(&a);
    Rigidbody& f = FloatingBall("f", {mass * 10, 20, 0}, mass);
    f.gameObject().AddComponent<Pusher>(Vec3{0, 0, 3}, ForceMode::Force);
    forced.push_back(&f);
  }
  env.Frames(60);  // 50 fixed steps, 1 s
  for (std::size_t i = 0; i < accelerated.size(); ++i) {
    SCOPED_TRACE(accelerated[i]->mass());
    EXPECT_NEAR(accelerated[i]->velocity().z, 3, 1e-3f);
    EXPECT_FLOAT_EQ(accelerated[i]->transform().position().z,
                    accelerated[0]->transform().position().z);
    // The same force of 3 for 1 s gives 3 / 0.5 = 6, then 3, then 3 / 50 = 0.06.
    EXPECT_NEAR(forced[i]->velocity().z, 3 / forced[i]->mass(), 1e-3f);
  }
}

TEST_F(RigidbodyTest, AccelerationActsInTheNextStepImpulseAtOnce) {
  Rigidbody& b = FloatingBall("b", {}, 2);
  b.AddForce({0, 0, 10}, ForceMode::Acceleration);
  EXPECT_EQ(b.velocity(), Vec3{});
  // An impulse is divided by the mass, 4 / 2 = 2, while the velocity change below is added as it
  // is. Both show at once, before any step.
  b.AddForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_EQ(b.velocity(), (Vec3{2, 0, 0}));
  b.AddForce({0, 1, 0}, ForceMode::VelocityChange);
  EXPECT_EQ(b.velocity(), (Vec3{2, 1, 0}));
  env.Frames(2);  // one fixed step at 60 frames a second and a 0.02 s step
  EXPECT_NEAR(b.velocity().z, 10 * 0.02f, 1e-5f);
  env.Frames(3);
  EXPECT_NEAR(b.velocity().z, 10 * 0.02f, 1e-5f);  // asked once, applied once
}

TEST_F(RigidbodyTest, KinematicBodyStaysPutUnderImpacts) {
  Rigidbody& wall = FloatingBall("wall", {0, 1, 0}, 1);
  wall.SetIsKinematic(true);
  Vec3 at = wall.transform().position();
  for (int i = 0; i < 5; ++i) {
    // The shots start 1.5 apart, more than their diameter of 1, at x = -4 to -10. At 20 a second
    // even the last would get well past the wall within the 60 frames if nothing held it.
    Rigidbody& shot = FloatingBall("shot", {-4.0f - i * 1.5f, 1, 0}, 100);
    shot.SetVelocity({20, 0, 0});
  }
  env.Frames(60);
  EXPECT_EQ(wall.transform().position(), at);
  EXPECT_EQ(wall.velocity(), Vec3{});
  for (Rigidbody* shot : env.world().FindObjectsOfType<Rigidbody>()) {
    if (shot != &wall) {
      // Two balls of radius 0.5 touch with their centres 1 apart, so -0.9 allows for a little
      // overlap.
      EXPECT_LT(shot->transform().position().x, -0.9f);
    }
  }
}

TEST_F(RigidbodyTest, KinematicSwitchHoldsAndReleasesABody) {
  test::Floor(env.world());
  Rigidbody& b = test::Ball(env.world(), "b", {0, 5, 0});
  env.Frames(20);
  b.SetIsKinematic(true);
  env.Frames(1);
  // Read after a frame spent kinematic, so the exact comparison below covers held frames only.
  float held = b.transform().position().y;
  env.Frames(30);
  EXPECT_EQ(b.transform().position().y, held);
  b.transform().SetPosition({3, 4, 0});  // a kinematic body goes where code puts it
  env.Frames(30);
  EXPECT_EQ(b.transform().position(), (Vec3{3, 4, 0}));
  b.SetIsKinematic(false);
  env.Frames(120);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(b.transform().position().x, 3, 1e-3f);
}

// A body that is kinematic from its first step, as a man is while he is being blown up, falls
// once released.
TEST_F(RigidbodyTest, BodyKinematicFromTheStartFallsOnceReleased) {
  test::Floor(env.world());
  Rigidbody& b = test::Ball(env.world(), "b", {0, 2, 0});
  b.SetIsKinematic(true);
  env.Frames(30);
  EXPECT_EQ(b.transform().position().y, 2);
  b.SetIsKinematic(false);
  env.Frames(60);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, CodeMovesOfStaticCollidersAndBodiesAreSeenByTheNextStep) {
  GameObject& floor = test::Floor(env.world());
  Rigidbody& b = test::Ball(env.world(), "b", {0, 0.5f, 0});
  env.Frames(240);  // resting for longer than a body takes to fall asleep in Bullet
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
  // The floor's top is 0.5 above its centre, so it drops to -3 and the ball should come to rest at
  // -2.5. A ball left asleep would hang at 0.5.
  floor.transform().SetPosition({0, -3.5f, 0});
  env.Frames(90);
  EXPECT_NEAR(b.transform().position().y, -2.5f, 0.05f);
  b.transform().SetPosition({5, 0, 5});
  env.Frames(1);
  EXPECT_NEAR(b.transform().position().x, 5, 1e-4f);
  EXPECT_NEAR(b.transform().position().z, 5, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenRotationKeepsAManUpright) {
  test::Floor(env.world());
  std::vector<Rigidbody*> men;
  for (bool frozen : {true, false}) {
    GameObject& man = env.world().CreateObject(frozen ? "frozen" : "free");
    man.transform().SetPosition({frozen ? -3.0f : 3.0f, 1.05f, 0});
    man.AddComponent<CapsuleCollider>();
    auto& body = man.AddComponent<Rigidbody>();
    body.SetFreezeRotation(frozen);
    men.push_back(&body);
    // The shot flies at y = 1.8, well above the man's centre at 1.05, so the hit tips him over
    // unless his rotation is frozen. The two men stand 6 apart and do not disturb each other.
    Rigidbody& shot = FloatingBall("shot", {frozen ? -3.0f : 3.0f, 1.8f, -3}, 5);
    shot.SetVelocity({0, 0, 15});
  }
  env.Frames(30);
  EXPECT_EQ(men[0]->transform().rotation(), Quat::Identity());
  EXPECT_LT(men[1]->transform().up().y, 0.99f);
}

TEST_F(RigidbodyTest, CollidersFollowTheObjectsScale) {
  test::Floor(env.world());
  Rigidbody& ball = test::Ball(env.world(), "ball", {-3, 2, 0});
  ball.transform().SetLocalScale({2, 1, 1});  // a sphere takes the largest component
  GameObject& man = env.world().CreateObject("man");
  man.transform().SetPosition({3, 2, 0});
  man.AddComponent<CapsuleCollider>();
  man.AddComponent<Rigidbody>().SetFreezeRotation(true);
  env.Frames(90);
  // The radius of 0.5 is doubled by the largest scale component, so the centre rests at 1.
  EXPECT_NEAR(ball.transform().position().y, 1, 0.05f);
  EXPECT_NEAR(man.transform().position().y, 1, 0.05f);
  // The half height grows from 1 to 3 around a centre at y = 1, which puts the lower end at -2,
  // inside the floor; the contact has to lift the man until his centre is at 3.
  man.transform().SetLocalScale({3, 3, 3});  // inflating while standing on the floor
  env.Frames(90);
  EXPECT_NEAR(man.transform().position().y, 3, 0.05f);
}

TEST_F(RigidbodyTest, VelocitySetBeforeTheFirstStepIsKept) {
  Rigidbody& b = FloatingBall("b", {}, 1);
  b.SetVelocity({0, 0, 5});
  EXPECT_EQ(b.velocity(), (Vec3{0, 0, 5}));
  env.Frames(60);
  EXPECT_NEAR(b.transform().position().z, 5, 0.01f);
}

TEST_F(RigidbodyTest, DragSlowsABodyDown) {
  Rigidbody& b = FloatingBall("b", {}, 1);
  b.SetDrag(1);
  b.SetVelocity({0, 0, 10});
  env.Frames(60);
  // Each step multiplies the velocity by 1 - drag * 0.02 = 0.98, and 50 steps leave about 3.64 of
  // the 10.
  EXPECT_NEAR(b.velocity().z, 10 * std::pow(1 - 0.02f, 50), 0.01f);
}

}  // namespace
}  // namespace puff
