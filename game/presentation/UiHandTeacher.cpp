/*
 * Runs an endless coroutine that swells the object to 1.35 times its starting scale and shrinks it
 * back.
 */
#include "game/presentation/UiHandTeacher.h"

#include "engine/core/Tween.h"

namespace game {

void UiHandTeacher::Start() {
  // Saved before the first tween, so the pulses do not build on each other.
  _startSacle = transform().localScale();
  StartCoroutine(Scaling());
}

puff::Routine UiHandTeacher::Scaling() {
  while (true) {
    puff::Tween::Scale(gameObject(), _startSacle * 1.35f, _time);
    // Waits as long as the tween lasts: 0.5 s up and 0.5 s down make one pulse a second.
    co_await puff::Seconds{_time};
    puff::Tween::Scale(gameObject(), _startSacle, _time);
    co_await puff::Seconds{_time};
  }
}

PUFF_REGISTER_COMPONENT(UiHandTeacher)

}  // namespace game
