#include "engine/core/StepClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace puff {
namespace {

// The counter's ticks, turned into seconds, tell the time the steady clock tells over the same
// stretch. The margin allows for the thread being held up between the two clocks' readings; a
// rate learned wrong (or read from the wrong register) is off by far more.
TEST(StepClock, TicksTellTheSteadyClocksSeconds) {
  for (auto pause : {std::chrono::milliseconds(5), std::chrono::milliseconds(30)}) {
    auto steadyStart = std::chrono::steady_clock::now();
    StepClock::Ticks start = StepClock::Now();
    std::this_thread::sleep_for(pause);
    StepClock::Ticks end = StepClock::Now();
    double steady =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - steadyStart).count();
    EXPECT_GT(end, start);
    EXPECT_NEAR(StepClock::Seconds(end - start), steady, steady * 0.1 + 0.002) << pause.count() << " ms";
  }
}

}  // namespace
}  // namespace puff
