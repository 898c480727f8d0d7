/*
 * Answers time queries from the one Clock that the rest of the engine core reaches through
 * MutableClock.
 */
#include "engine/core/Time.h"

#include "engine/core/internal/Clock.h"

namespace puff {

namespace detail {
Clock& MutableClock() {
  static Clock clock;
  return clock;
}
}  // namespace detail

using detail::MutableClock;

float Time::deltaTime() {
  // The same call thus suits Update and FixedUpdate code: the flag picks the fixed 0.02 during a
  // step.
  const auto& c = MutableClock();
  return c.inFixedStep ? kFixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return MutableClock().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(MutableClock().gameTime); }
double Time::timeAsDouble() { return MutableClock().gameTime; }
float Time::unscaledTime() { return static_cast<float>(MutableClock().unscaledTime); }
float Time::timeSinceLevelLoad() {
  const auto& c = MutableClock();
  // Subtracted as doubles and only then narrowed, so a short span stays exact late in a long run.
  return static_cast<float>(c.gameTime - c.levelLoadTime);
}
float Time::timeScale() { return MutableClock().timeScale; }
void Time::SetTimeScale(float scale) { MutableClock().timeScale = scale < 0 ? 0 : scale; }
int Time::frameCount() { return MutableClock().frameCount; }

}  // namespace puff
