#pragma once
// A clock for timing the frame's own pieces (its fixed steps, Bullet's simulation in them) that
// is read in a few nanoseconds where the steady clock takes tens, so that timing a step costs
// the step next to nothing: the processor's own counter where it runs at a fixed rate (x86-64,
// 64-bit ARM), the steady clock elsewhere. Only the difference of two readings means anything.

#include <chrono>
#include <cstdint>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace puff {

class StepClock {
 public:
  using Ticks = std::uint64_t;

  static Ticks Now() {
#if defined(__x86_64__)
    return __rdtsc();
#elif defined(__aarch64__)
    Ticks ticks;
    asm volatile("mrs %0, cntvct_el0" : "=r"(ticks));
    return ticks;
#else
    return static_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
  }

  // Ticks in seconds. The first call learns the counter's rate, once: from the processor on
  // ARM, against the steady clock since the process started on x86-64 (waiting out the first
  // 10 ms of the process if it is asked that early, so the rate is known to a few millionths).
  static double Seconds(Ticks elapsed);
};

}  // namespace puff
