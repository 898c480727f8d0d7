/*
 * Fixes the due time at construction on the unscaled clock, so time scaling does not stretch the
 * wait.
 */
#include "game/util/Delay.h"

#include "engine/core/Time.h"

namespace game {

Delay::Delay(int milliseconds)
    : _milliseconds(milliseconds),
      _dueTime(static_cast<double>(puff::Time::unscaledTime()) + milliseconds / 1000.0) {}

bool Delay::IsCompleted() const {
  return puff::Time::unscaledTime() >= _dueTime;
}

}  // namespace game
