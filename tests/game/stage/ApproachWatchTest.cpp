#include "game/stage/ApproachWatch.h"

#include <gtest/gtest.h>

#include "game/stage/Character.h"
#include "support/TestEngine.h"

namespace game {
namespace {

// A running man who comes no closer is stuck once 3 s have passed: 180 frames of 1/60 s, be it
// the first level of a run or one played after hours of others.
TEST(ApproachWatchTest, AManIsStuckAfterTheSameFramesAtAnyHourOfTheRun) {
  puff::test::TestEngine env;
  auto& man = env.world().CreateObject("man").AddComponent<Character>();
  man.SetIsRunning(true);
  const double frame = 1.0f / 60.0f;  // the clock sums frames of float length
  for (double start : {5.0, 30.0, 300.0, 20000.0}) {
    for (int shift = 0; shift < 60; ++shift) {
      ApproachWatch watch;
      double now = start + shift * frame;
      int frames = 0;
      while (watch.StillApproaching(man, {0, 0, 10}, now) && frames < 1000) {
        now += frame;
        ++frames;
      }
      EXPECT_EQ(frames, 180) << "from " << start << " s and " << shift << " frames";
    }
  }
}

}  // namespace
}  // namespace game
