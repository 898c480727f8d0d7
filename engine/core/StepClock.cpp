/*
 * Turns differences of StepClock readings into seconds by dividing them by a tick rate that is
 * worked out once, in the way each processor needs.
 */
#include "engine/core/StepClock.h"

namespace puff {
namespace {

using Steady = std::chrono::steady_clock;

struct Reading {
  Steady::time_point steady;
  StepClock::Ticks ticks;
};

[[maybe_unused]] const Reading kAtStart{Steady::now(), StepClock::Now()};

double TicksPerSecond() {
#if defined(__x86_64__)
  constexpr std::chrono::milliseconds kLearnOver{10};
  // Spins until the baseline is 10 ms old; over a shorter span the gap between the two clock reads
  // would weigh more in the rate.
  while (Steady::now() - kAtStart.steady < kLearnOver) {
  }
  Reading now{Steady::now(), StepClock::Now()};
  return static_cast<double>(now.ticks - kAtStart.ticks) /
         std::chrono::duration<double>(now.steady - kAtStart.steady).count();
#elif defined(__aarch64__)
  std::uint64_t frequency;
  asm volatile("mrs %0, cntfrq_el0" : "=r"(frequency));
  return static_cast<double>(frequency);
#else
  return static_cast<double>(Steady::period::den) / static_cast<double>(Steady::period::num);
#endif
}

}  // namespace

double StepClock::Seconds(Ticks elapsed) {
  static const double ticksPerSecond = TicksPerSecond();
  return static_cast<double>(elapsed) / ticksPerSecond;
}

}  // namespace puff
