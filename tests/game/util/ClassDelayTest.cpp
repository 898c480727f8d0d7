/*
 * Checks when the callbacks of ClassDelay run, and that they do not run once stopped or once their
 * component is destroyed. A component that counts physics steps serves both as the owner of the
 * delays and as the clock.
 */
#include "game/util/ClassDelay.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace game {
namespace {

class StepCounter : public puff::Component {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

class ClassDelayTest : public ::testing::Test {
 protected:
  puff::test::TestEngine env;
  // Uses `env` in its initializer, so it must stay declared after it.
  StepCounter& counter = env.world().CreateObject("delay").AddComponent<StepCounter>();
};

TEST_F(ClassDelayTest, FramesAreCountedInPhysicsSteps) {
  int calledAtStep = -1;
  ClassDelay::DelayFramesCallBack(counter, 3, [&] { calledAtStep = counter.steps; });
  env.Frames(30);
  EXPECT_EQ(calledAtStep, 3);
}

TEST_F(ClassDelayTest, NoFramesCallsBackAtOnce) {
  for (int frames : {0, -2}) {
    bool called = false;
    puff::RoutineHandle handle =
        ClassDelay::DelayFramesCallBack(counter, frames, [&] { called = true; });
    EXPECT_TRUE(called) << frames;
    EXPECT_FALSE(handle.IsRunning());
  }
}

TEST_F(ClassDelayTest, SecondsCallBackInALaterFrame) {
  int calls = 0;
  // Zero seconds still waits for a frame, whereas zero frames calls back before the call returns.
  ClassDelay::DelaySecondCallBack(counter, 0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  ClassDelay::DelaySecondCallBack(counter, 0.5f, [&] { ++calls; });
  env.Frames(60);
  EXPECT_EQ(calls, 2);
}

TEST_F(ClassDelayTest, NoCallBackOnceStoppedOrDestroyed) {
  int calls = 0;
  puff::RoutineHandle handle = ClassDelay::DelaySecondCallBack(counter, 0.5f, [&] { ++calls; });
  ClassDelay::DelayFramesCallBack(counter, 30, [&] { ++calls; });
  handle.Stop();
  // At 1/60 s a frame this is far short of 0.5 s and of 30 steps, so the delays not stopped are
  // still pending when their object is destroyed.
  env.Frames(5);
  ClassDelay::DelaySecondCallBack(counter, 0.5f, [&] { ++calls; });
  env.world().Destroy(counter.gameObject());
  // Two seconds, long enough for each of the delays to have run out.
  env.Frames(120);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace game
