#pragma once
// Delays between failed attempts: doubling from `base` up to `max`, each drawn at random from
// its upper half, so that many devices coming back at once do not retry in step.

#include <chrono>
#include <random>

namespace puff {

class Backoff {
 public:
  using Duration = std::chrono::milliseconds;
  Backoff(Duration base, Duration max);

  Duration Next();
  void Reset() { _attempt = 0; }

 private:
  Duration _base;
  Duration _max;
  int _attempt = 0;
  std::mt19937_64 _random;
};

}  // namespace puff
