/*
 * Coroutines started on a component are stepped by running whole frames, and each step leaves a
 * line in the component's list for the tests to compare. The first step runs inside
 * StartCoroutine, and later ones wait for a frame, for game time or for a fixed step. Hiding or
 * destroying the owner, or stopping the handle, ends a routine for good.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

class Counter : public Component {
 public:
  std::vector<std::string> steps;

  Routine EveryFrame(int frames) {
    for (int i = 0; i < frames; ++i) {
      steps.push_back("frame " + std::to_string(i));
      co_await NextFrame();
    }
    steps.push_back("done");
  }
  Routine AfterSeconds(float seconds) {
    steps.push_back("begin");
    co_await Seconds(seconds);
    steps.push_back("after " + std::to_string(Time::frameCount()));
  }
  Routine HideSelfThenContinue() {
    gameObject().SetActive(false);
    steps.push_back("same step still runs");
    co_await NextFrame();
    steps.push_back("never");
  }
  Routine Fixed() {
    co_await NextFixedStep();
    steps.push_back("fixed");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  test::TestEngine env;
  // Members are built in declaration order, so the engine must stay above the object and component
  // made from it.
  GameObject& object = env.world().CreateObject("o");
  Counter& counter = object.AddComponent<Counter>();
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame) {
  counter.StartCoroutine(counter.EveryFrame(2));
  EXPECT_EQ(counter.steps, std::vector<std::string>{"frame 0"});
  env.Frames(1);
  EXPECT_EQ(counter.steps.back(), "frame 1");
  env.Frames(1);
  EXPECT_EQ(counter.steps.back(), "done");
}

// Real frames go by while paused, but the wait does not shrink. The 120 frozen frames, then 59 and
// 1 at full speed, put the end at frame 180, one second of game time at 1/60 s a frame.
TEST_F(RoutineTest, SecondsWaitOnGameTimeAndFreezeWhilePaused) {
  counter.StartCoroutine(counter.AfterSeconds(1));
  Time::SetTimeScale(0);
  env.Frames(120);
  EXPECT_EQ(counter.steps.size(), 1u);
  Time::SetTimeScale(1);
  env.Frames(59);
  EXPECT_EQ(counter.steps.size(), 1u);
  env.Frames(1);
  EXPECT_EQ(counter.steps.back(), "after 180");
}

TEST_F(RoutineTest, HidingTheOwnerEndsItsRoutinesForGood) {
  RoutineHandle h = counter.StartCoroutine(counter.EveryFrame(10));
  env.Frames(1);
  object.SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  object.SetActive(true);
  env.Frames(3);
  EXPECT_EQ(counter.steps, (std::vector<std::string>{"frame 0", "frame 1"}));
}

TEST_F(RoutineTest, HidingItselfFinishesTheCurrentStepOnly) {
  counter.StartCoroutine(counter.HideSelfThenContinue());
  // Shown again before any frame runs, so only the hiding itself can have ended the routine.
  object.SetActive(true);
  env.Frames(2);
  EXPECT_EQ(counter.steps, std::vector<std::string>{"same step still runs"});
}

TEST_F(RoutineTest, NoneStartsOnAHiddenObject) {
  object.SetActive(false);
  // Even the first step, which otherwise runs inside this call, is skipped.
  RoutineHandle h = counter.StartCoroutine(counter.EveryFrame(1));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(counter.steps.empty());
}

TEST_F(RoutineTest, DestroyedOwnerIsNeverResumed) {
  counter.StartCoroutine(counter.EveryFrame(10));
  env.world().Destroy(object);
  env.Frames(3);  // ASan would catch a resume into the freed component
  EXPECT_EQ(env.engine->routines().count(), 0u);
}

TEST_F(RoutineTest, StopThroughTheHandle) {
  RoutineHandle h = counter.StartCoroutine(counter.EveryFrame(10));
  h.Stop();
  env.Frames(2);
  EXPECT_EQ(counter.steps, std::vector<std::string>{"frame 0"});
}

TEST_F(RoutineTest, FixedStepWaitResumesAfterAPhysicsStep) {
  counter.StartCoroutine(counter.Fixed());
  Time::SetTimeScale(0);
  env.Frames(5);
  EXPECT_TRUE(counter.steps.empty());
  Time::SetTimeScale(1);
  // One frame gives 0.0167 s, short of the 0.02 s step; two give 0.0333 s.
  env.Frames(2);  // 1/60 s frames: the first step comes in the second frame
  EXPECT_EQ(counter.steps, std::vector<std::string>{"fixed"});
}

}  // namespace
}  // namespace puff
