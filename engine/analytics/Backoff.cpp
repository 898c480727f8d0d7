#include "engine/analytics/Backoff.h"

#include <algorithm>

namespace puff {

// Its own random stream: the game's seeded one must not move with network faults.
Backoff::Backoff(Duration base, Duration max)
    : _base(std::max(base, Duration(1))), _max(std::max(max, _base)), _random(std::random_device{}()) {}

Backoff::Duration Backoff::Next() {
  Duration ceiling = _base;
  for (int i = 0; i < _attempt && ceiling < _max; ++i) ceiling *= 2;
  ceiling = std::min(ceiling, _max);
  ++_attempt;
  std::uniform_int_distribution<Duration::rep> pick(ceiling.count() / 2, ceiling.count());
  return Duration(pick(_random));
}

}  // namespace puff
