/*
 * Plays small physics scenes and checks which collision and trigger events are raised, in what
 * order, and how a change made inside a handler affects the events and steps that follow. Watched
 * objects carry an EventLog that adds lines such as "floor<-ball collision", receiver first, to
 * one list shared by the fixture, so the list shows the order of delivery across objects. Three
 * tables feed the parameterized suites: one builds scenes, the other two supply an action to run
 * inside a handler. Objects are served in the order they joined the world, so the order in which a
 * test creates them is part of what it expects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CaptureSink.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "support/PhysicsTestObjects.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

using Events = std::vector<std::string>;
using test::EventLog;

// The helpers are public because the lambdas in the case table call them from outside the class.
// env stays protected, which is why those lambdas get the World as a separate argument.
class ContactEventsTest : public ::testing::Test {
 public:
  EventLog& Watch(GameObject& o) { return o.AddComponent<test::EventLog>(log); }
  Rigidbody& WatchedBall(const std::string& name, Vec3 at) {
    Rigidbody& b = test::Ball(env.world(), name, at);
    Watch(b.gameObject());
    return b;
  }
  GameObject& WatchedFloor(bool trigger = false) {
    // One unit thick and centred at -0.5, so its top is at y = 0 and a ball at rest on it has its
    // centre at 0.5.
    GameObject& f = test::StaticBox(env.world(), "floor", {0, -0.5f, 0}, {20, 1, 20}, trigger);
    Watch(f);
    return f;
  }

 protected:
  test::TestEngine env;
  Events log;
};

struct ContactCase {
  const char* name;
  std::function<void(ContactEventsTest&, World&)> build;
  Events expected;
};

// gtest finds this overload through the argument's namespace and prints the name when a test
// fails; without it the struct would be shown as raw bytes.
void PrintTo(const ContactCase& c, std::ostream* os) {
  *os << c.name;
}

class ContactCaseTest : public ContactEventsTest,
                        public ::testing::WithParamInterface<ContactCase> {};

// Two seconds of play; a pair that keeps touching raises its event once.
TEST_P(ContactCaseTest, RaisesTheExpectedEventsOnce) {
  // The table is filled before any engine exists, so a case holds a function that is called here,
  // once the fixture has made its world.
  GetParam().build(*this, env.world());
  env.Frames(120);
  EXPECT_EQ(log, GetParam().expected);
}

// Both sides of a pair get their event. A pair without a dynamic body raises nothing when both are
// solid or both static, but a kinematic body inside a static trigger does raise one.
const ContactCase kContactCases[] = {
    {"DynamicOnStatic",
     [](ContactEventsTest& t, World&) {
       t.WatchedFloor();
       t.WatchedBall("ball", {0, 2, 0});
     },
     {"floor<-ball collision", "ball<-floor collision"}},
    {"TwoDynamic",
     [](ContactEventsTest& t, World&) {
       // left starts at x = -3 moving at +4 and right mirrors it. The gap of 5 between their
       // surfaces closes at 8 units a second, in about 0.6 s, and without gravity they stay level
       // until they meet.
       for (float side : {-1.0f, 1.0f}) {
         Rigidbody& b = t.WatchedBall(side < 0 ? "left" : "right", {side * 3, 5, 0});
         b.SetUseGravity(false);
         b.SetVelocity({-side * 4, 0, 0});
       }
     },
     {"left<-right collision", "right<-left collision"}},
    {"DynamicThroughTrigger",
     [](ContactEventsTest& t, World&) {
       t.WatchedFloor(true);
       t.WatchedBall("ball", {0, 2, 0});
     },
     {"floor<-ball trigger", "ball<-floor trigger"}},
    {"DynamicOnKinematic",
     [](ContactEventsTest& t, World&) {
       Rigidbody& block = t.WatchedBall("block", {0, 0, 0});
       block.SetIsKinematic(true);
       t.WatchedBall("ball", {0, 3, 0});
     },
     {"block<-ball collision", "ball<-block collision"}},
    {"KinematicInStaticSolid",
     [](ContactEventsTest& t, World&) {
       t.WatchedFloor();
       // With its centre at y = 0 the ball sits half inside the floor, so the overlap is certain
       // and only the kinds of the two bodies decide the outcome.
       t.WatchedBall("block", {0, 0, 0}).SetIsKinematic(true);
     },
     {}},
    {"KinematicInStaticTrigger",
     [](ContactEventsTest& t, World&) {
       t.WatchedFloor(true);
       t.WatchedBall("block", {0, 0, 0}).SetIsKinematic(true);
     },
     {"floor<-block trigger", "block<-floor trigger"}},
    {"StaticInStaticTrigger",
     [](ContactEventsTest& t, World& w) {
       t.WatchedFloor(true);
       t.Watch(test::StaticBox(w, "box", {0, 0, 0}, {1, 1, 1}));
     },
     {}},
    {"LayersThatDoNotMeet",
     [](ContactEventsTest& t, World&) {
       ProjectSettings::Get().SetLayersCollide(3, 4, false);
       t.WatchedFloor().SetLayer(3);
       t.WatchedBall("ball", {0, 2, 0}).gameObject().SetLayer(4);
     },
     {}},
    {"HiddenFloor",
     [](ContactEventsTest& t, World&) {
       t.WatchedFloor().SetActive(false);
       t.WatchedBall("ball", {0, 2, 0});
     },
     {}},
};

// Names each test after its case. gtest accepts only letters, digits and underscores here, and the
// names in a suite must differ.
INSTANTIATE_TEST_SUITE_P(Pairs, ContactCaseTest, ::testing::ValuesIn(kContactCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ContactEventsTest, SeparatedAndTouchingAgainRaisesAgain) {
  WatchedFloor();
  // 0.1 above the height it rests at, so the first contact comes well within the 60 frames.
  Rigidbody& ball = WatchedBall("ball", {0, 0.6f, 0});
  env.Frames(60);
  // Stops here if the first landing did not raise exactly one pair, as the four events below would
  // then prove nothing about the second.
  ASSERT_EQ(log.size(), 2u);
  ball.transform().SetPosition({0, 2, 0});  // a code move lifts it off; it falls back
  env.Frames(60);
  EXPECT_EQ(log, (Events{"floor<-ball collision", "ball<-floor collision", "floor<-ball collision",
                         "ball<-floor collision"}));
}

TEST_F(ContactEventsTest, PairsOfOneStepAreDeliveredInJoinOrder) {
  WatchedFloor();
  // The letter codes 97, 98 and 99 give x = 0.5, 2 and 3.5, so the balls, one unit wide, never
  // touch each other. Dropped from one height they land together, and creating them as c, a, b
  // shows that the order comes from joining and not from name or position.
  for (const char* name : {"c", "a", "b"}) WatchedBall(name, {name[0] * 1.5f - 145, 1, 0});
  env.Frames(60);
  EXPECT_EQ(log, (Events{"floor<-c collision", "c<-floor collision", "floor<-a collision",
                         "a<-floor collision", "floor<-b collision", "b<-floor collision"}));
}

TEST_F(ContactEventsTest, CollisionTellsTheOtherSideAndWhereTheyTouch) {
  GameObject& floor = WatchedFloor();
  // Placed off the floor's centre, so the contact point's x of 1 cannot be mistaken for the
  // floor's own position.
  Rigidbody& ball = WatchedBall("ball", {1, 2, 0});
  env.Frames(60);
  auto& ballLog = *ball.GetComponent<EventLog>();
  auto& floorLog = *floor.GetComponent<EventLog>();
  EXPECT_EQ(ballLog.last.gameObject, &floor);
  // The floor is a static collider without a Rigidbody, so there is none to report.
  EXPECT_EQ(ballLog.last.rigidbody, nullptr);
  EXPECT_EQ(floorLog.last.rigidbody, &ball);
  ASSERT_FALSE(ballLog.lastContacts.empty());
  const ContactPoint& seenByBall = ballLog.lastContacts.front();
  EXPECT_NEAR(seenByBall.point.x, 1, 0.05f);
  EXPECT_NEAR(seenByBall.point.y, 0, 0.05f);
  EXPECT_NEAR(seenByBall.normal.y, 1, 1e-3f);  // from the floor towards the ball
  EXPECT_NEAR(floorLog.lastContacts.front().normal.y, -1, 1e-3f);
  EXPECT_LT(ballLog.last.relativeVelocity.y, -4);  // falling onto the floor
  // Each side sees the contact from its own view, so normals and relative velocities have opposite
  // signs.
  EXPECT_FLOAT_EQ(floorLog.last.relativeVelocity.y, -ballLog.last.relativeVelocity.y);
}

// Does something to whatever it touches, from inside its OnCollisionEnter.
class Hazard : public Component {
 public:
  explicit Hazard(std::function<void(GameObject&)> act) : _act(std::move(act)) {}
  // The collision names the other side, so the action falls on what was touched and not on the
  // hazard's own object.
  void OnCollisionEnter(const Collision& c) override { _act(*c.gameObject); }

 private:
  std::function<void(GameObject&)> _act;
};

struct HandlerCase {
  const char* name;
  std::function<void(GameObject&)> act;
  // False where the action takes the ball out of the contact, by destroying it, hiding it or
  // removing its collider.
  bool ballHearsIt;  // the ball's own event of the same contact
};

void PrintTo(const HandlerCase& c, std::ostream* os) {
  *os << c.name;
}

class CallbackChangesTest : public ContactEventsTest,
                            public ::testing::WithParamInterface<HandlerCase> {};

// The floor joins first, so its handler runs before each ball's own. A ball it removes hears
// nothing, and nothing is said about it afterwards; a ball it only holds still hears its event.
TEST_P(CallbackChangesTest, WhatTheFloorsHandlerDoesToABallDecidesWhatTheBallHears) {
  GameObject& floor = WatchedFloor();
  floor.AddComponent<Hazard>(GetParam().act);
  // Both balls fall from the same height, so the floor's handler changes a while the events of b's
  // landing are still to come; those must not be lost.
  WatchedBall("a", {-2, 1, 0});
  WatchedBall("b", {2, 1, 0});
  env.Frames(60);
  Events expected = GetParam().ballHearsIt
                        ? Events{"floor<-a collision", "a<-floor collision", "floor<-b collision",
                                 "b<-floor collision"}
                        : Events{"floor<-a collision", "floor<-b collision"};
  EXPECT_EQ(log, expected);
  GameObject* a = env.world().Find("a");
  if (GetParam().ballHearsIt) {
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->transform().position().y, 0.5f, 0.05f);  // held where it landed
  }
}

const HandlerCase kHandlerCases[] = {
    {"Destroy", [](GameObject& o) { World::Get().Destroy(o); }, false},
    {"Hide", [](GameObject& o) { o.SetActive(false); }, false},
    {"DestroyCollider", [](GameObject& o) { World::Get().Destroy(*o.GetComponent<Collider>()); },
     false},
    {"Kinematic", [](GameObject& o) { o.GetComponent<Rigidbody>()->SetIsKinematic(true); }, true},
};

INSTANTIATE_TEST_SUITE_P(Handlers, CallbackChangesTest, ::testing::ValuesIn(kHandlerCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Each destroys the other on touching; the one that joined first hears it first, and the other
// hears nothing, as it is already on its way out.
TEST_F(ContactEventsTest, TwoBodiesThatDestroyEachOtherInOneStep) {
  auto destroy = [](GameObject& o) { World::Get().Destroy(o); };
  // The surfaces are 1 apart and close at 10 units a second, so they meet after about 0.1 s, still
  // level as both fall alike.
  Rigidbody& a = WatchedBall("a", {-1, 5, 0});
  Rigidbody& b = WatchedBall("b", {1, 5, 0});
  a.gameObject().AddComponent<Hazard>(destroy);
  b.gameObject().AddComponent<Hazard>(destroy);
  a.SetVelocity({5, 0, 0});
  b.SetVelocity({-5, 0, 0});
  // b is destroyed during the frames, so what became of the two is asked through Refs and not
  // through the references above.
  Ref<GameObject> aRef(&a.gameObject()), bRef(&b.gameObject());
  env.Frames(30);
  EXPECT_EQ(log, Events{"a<-b collision"});
  // b's hazard would have destroyed a, but b is already leaving and its handler does not run.
  EXPECT_TRUE(aRef);
  EXPECT_FALSE(bRef);
}

// Several fixed steps per frame: a destroyed object is out of the world from the next step,
// although it stays readable until the end of the frame.
TEST(ContactEventsSteps, DestroyedObjectStopsCollidingBeforeTheFrameEnds) {
  test::TestEngine env({.fixedFrameTime = 0.2f});
  Events log;
  test::Floor(env.world());
  Rigidbody& ball = test::Ball(env.world(), "ball", {0, 0.5f, 0});
  ball.gameObject().AddComponent<EventLog>(log);
  // The top of the ball below is at 1, so a faller caught by it would come to rest at 1.5. Ending
  // below 1.45 therefore proves that nothing stopped it there.
  Rigidbody& faller = test::Ball(env.world(), "faller", {0, 1.6f, 0});
  faller.gameObject().AddComponent<EventLog>(log);
  env.world().Destroy(ball.gameObject());
  env.Frames(1);
  EXPECT_EQ(log, Events{});
  EXPECT_LT(faller.transform().position().y, 1.45f);  // fell into the place the ball had
}

// The same for a collider that has been in the world for a frame: nothing else about it changes.
TEST(ContactEventsSteps, ColliderInTheWorldForAWhileLeavesAtTheStepAfterItsDestroy) {
  test::TestEngine env({.fixedFrameTime = 0.2f});
  test::Floor(env.world());
  // Its top is at 1 + 0.5 = 1.5, so the faller, with its centre at 2, starts just resting on it.
  GameObject& lid = test::StaticBox(env.world(), "lid", {0, 1, 0}, {2, 1, 2});
  Rigidbody& faller = test::Ball(env.world(), "faller", {0, 2, 0});
  env.Frames(1);
  EXPECT_NEAR(faller.transform().position().y, 2, 0.05f);  // on the lid
  env.world().Destroy(lid);
  env.Frames(1);
  EXPECT_LT(faller.transform().position().y, 1.9f);
}

// Makes a change from inside its object's first OnCollisionEnter, as a man does who starts
// pushing a gate.
class OnFirstContact : public Component {
 public:
  explicit OnFirstContact(std::function<void(GameObject&)> change) : _change(std::move(change)) {}
  void OnCollisionEnter(const Collision&) override {
    // The action is taken out of _change before it runs, so it happens once even if the change
    // itself leads to another contact.
    if (auto change = std::exchange(_change, nullptr)) change(gameObject());
  }

 private:
  std::function<void(GameObject&)> _change;
};

struct SwitchCase {
  const char* name;
  std::function<void(GameObject&)> change;
  bool stillSolid;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << c.name;
}

class SwitchInsideContactTest : public ContactEventsTest,
                                public ::testing::WithParamInterface<SwitchCase> {
 protected:
  // Looks for the line anywhere in the log, because these scenes raise many events and only their
  // presence matters.
  bool Logged(const std::string& event) const {
    return std::find(log.begin(), log.end(), event) != log.end();
  }
};

// A block lands on the floor and switches itself in its own handler. Bodies made afterwards, one
// dropped onto the block and one rolled into it along the floor, meet the floor and, while it is
// solid, the block.
TEST_P(SwitchInsideContactTest, BodiesMadeAfterwardsMeetTheFloorAndTheBlock) {
  // Set for every case, though only the last moves the block to layer 5. The other objects stay on
  // layer 0.
  ProjectSettings::Get().SetLayersCollide(0, 5, false);
  WatchedFloor();
  GameObject& block = env.world().CreateObject("block");
  block.transform().SetPosition({0, 0.55f, 0});
  block.AddComponent<BoxCollider>();
  block.AddComponent<Rigidbody>();
  block.AddComponent<OnFirstContact>(GetParam().change);
  Watch(block);
  // The block lands and switches itself in these frames, before either ball exists.
  env.Frames(30);
  Rigidbody& dropped = WatchedBall("dropped", {0, 3, 0});
  Rigidbody& rolled = WatchedBall("rolled", {-4, 0.5f, 0});
  rolled.SetVelocity({6, 0, 0});
  env.Frames(90);

  EXPECT_TRUE(Logged("floor<-rolled collision"));
  EXPECT_NEAR(rolled.transform().position().y, 0.5f, 0.05f);
  if (GetParam().stillSolid) {
    EXPECT_NEAR(block.transform().position().y, 0.5f, 0.06f);
    EXPECT_TRUE(Logged("block<-dropped collision"));
    // The block's top is at 1, and the ball's centre rests half a unit above it.
    EXPECT_NEAR(dropped.transform().position().y, 1.5f, 0.1f);
    EXPECT_TRUE(Logged("block<-rolled collision"));
    // Block and ball each reach 0.5 from their centres, so the ball is stopped at about x = -1 on
    // its way from -4.
    EXPECT_LT(rolled.transform().position().x, -0.9f);
  } else {
    // The switch is on the block's own collider or layer, so the block loses the floor as well and
    // falls through it.
    EXPECT_LT(block.transform().position().y, -0.5f);
    EXPECT_FALSE(Logged("block<-dropped collision"));
    EXPECT_TRUE(Logged("floor<-dropped collision"));
    EXPECT_NEAR(dropped.transform().position().y, 0.5f, 0.05f);
  }
}

const SwitchCase kSwitchCases[] = {
    {"Kinematic", [](GameObject& o) { o.GetComponent<Rigidbody>()->SetIsKinematic(true); }, true},
    {"Trigger", [](GameObject& o) { o.GetComponent<Collider>()->SetIsTrigger(true); }, false},
    {"LayerThatMeetsNothing", [](GameObject& o) { o.SetLayer(5); }, false},
};

INSTANTIATE_TEST_SUITE_P(Switches, SwitchInsideContactTest, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Released again, as a pusher is when his gate breaks: he stands on the floor and is pushed again.
TEST_F(ContactEventsTest, BodyHeldInsideItsHandlerIsPushedAgainOnceReleased) {
  WatchedFloor();
  Rigidbody& held = WatchedBall("held", {0, 0.55f, 0});
  held.gameObject().AddComponent<OnFirstContact>(
      [](GameObject& o) { o.GetComponent<Rigidbody>()->SetIsKinematic(true); });
  env.Frames(30);
  Rigidbody& rolled = WatchedBall("rolled", {-4, 0.5f, 0});
  rolled.SetVelocity({6, 0, 0});
  env.Frames(60);
  float x = held.transform().position().x;
  // A kinematic body is not moved by what hits it, so it keeps its x although the ball came at 6
  // units a second.
  EXPECT_NEAR(x, 0, 1e-4f);  // the rolled ball stopped against it
  held.SetIsKinematic(false);
  // Pushed again because the ball lost its speed when it ran into the held body.
  rolled.SetVelocity({6, 0, 0});
  env.Frames(30);
  EXPECT_GT(held.transform().position().x, x + 0.5f);
  EXPECT_NEAR(held.transform().position().y, 0.5f, 0.05f);
  // Once for the first landing and once after the release: held still, the body forms no solid
  // pair with the static floor, so the contact begins anew.
  EXPECT_EQ(std::count(log.begin(), log.end(), "held<-floor collision"), 2);
}

TEST_F(ContactEventsTest, LayerChangeAndTriggerSwitchApplyFromTheNextStep) {
  GameObject& floor = WatchedFloor();
  Rigidbody& ball = WatchedBall("ball", {0, 0.5f, 0});
  env.Frames(30);
  float resting = ball.transform().position().y;
  EXPECT_NEAR(resting, 0.5f, 0.05f);

  // As a trigger the floor no longer holds the ball, which was at rest, so the change has to reach
  // a body that has stopped moving.
  floor.GetComponent<BoxCollider>()->SetIsTrigger(true);
  env.Frames(30);
  EXPECT_LT(ball.transform().position().y, -0.5f);

  ball.transform().SetPosition({0, 0.5f, 0});
  // Clears the speed gathered in the fall, so that the ball settles at its resting height again
  // instead of being driven into the floor.
  ball.SetVelocity({});
  floor.GetComponent<BoxCollider>()->SetIsTrigger(false);
  env.Frames(30);
  EXPECT_NEAR(ball.transform().position().y, resting, 0.05f);

  ProjectSettings::Get().SetLayersCollide(0, 5, false);
  // The ball is at rest once more. Moving it to a layer that does not meet the floor's must let it
  // fall through without any other push.
  ball.gameObject().SetLayer(5);
  env.Frames(30);
  EXPECT_LT(ball.transform().position().y, -0.5f);
}

TEST_F(ContactEventsTest, UnknownLayerIsRefusedAndTheObjectKeepsItsOwn) {
  CaptureSink errors;
  WatchedFloor();
  Rigidbody& ball = WatchedBall("ball", {0, 2, 0});
  // No layer has this name, so the lookup gives a number that SetLayer turns down with one logged
  // error.
  ball.gameObject().SetLayer(LayerMask::NameToLayer("NoSuchLayer"));
  EXPECT_EQ(ball.gameObject().layer(), 0);
  EXPECT_EQ(errors.Errors().size(), 1u);
  env.Frames(60);
  // The ball still lands and raises both events, so the refused change left its collisions as they
  // were.
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace puff
