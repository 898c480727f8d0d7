#pragma once
// Tweens: values animated over time, advanced once per frame after the routines.
//
//   Tween::Float(_gateHp, target, 1.35f, [this](float v) { _gateHp = v; UpdateHpText(); })
//       .OnComplete([this] { ... });
//
// A tween reads its start value on its first update, eases out quadratically unless told
// otherwise, runs on game time unless SetUpdate(true) puts it on real time, and is killed
// silently (no more callbacks) once its target or linked object is destroyed. A duration of 0
// lands on the end value at the first update.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Lifetime.h"
#include "engine/core/math/Vec.h"

namespace puff {

class GameObject;

struct TweenState;

// A vector-valued property: a getter and a setter. 2D values travel as (x, y, 0).
struct Vec3Property {
  InlineFunction<Vec3()> get;
  InlineFunction<void(Vec3)> set;
};

// What a tween calls back, kept inside the tween: starting one in play takes nothing from the heap.
using TweenCallback = InlineFunction<void()>;
using TweenSetter = InlineFunction<void(float)>;

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

  // --- factories ------------------------------------------------------------------------------
  static Tween Float(float from, float to, float duration, TweenSetter setter);
  static Tween To(Vec3Property property, Vec3 to, float duration);
  // Moves towards `to` while a vertical offset rises to `power` and falls back, numJumps times.
  static Tween Jump(Vec3Property property, Vec3 to, float power, int numJumps, float duration);
  // Shakes around the start: vibrato shakes per second, randomness in degrees (0-180).
  static Tween Shake(Vec3Property property, float duration, Vec3 strength, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);
  // Pushes out by `punch` and springs back to the start, vibrato times.
  static Tween Punch(Vec3Property property, Vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1);

  static Tween Move(GameObject& object, Vec3 worldTarget, float duration);
  static Tween LocalMove(GameObject& object, Vec3 localTarget, float duration);
  static Tween Scale(GameObject& object, Vec3 localScaleTarget, float duration);
  static Tween JumpMove(GameObject& object, Vec3 worldTarget, float power, int numJumps,
                        float duration);
  static Tween ShakePosition(GameObject& object, float duration, Vec3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween PunchScale(GameObject& object, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);

  // --- settings -------------------------------------------------------------------------------
  Tween& SetEase(Ease ease);
  // true: advance on real time, so the tween runs while the game is paused.
  Tween& SetUpdate(bool unscaledTime);
  Tween& SetLink(GameObject& object);
  Tween& OnUpdate(TweenCallback callback);
  Tween& OnComplete(TweenCallback callback);

  bool IsActive() const;
  // Stops the tween; with complete it first lands on the end value and calls OnComplete.
  void Kill(bool complete = false);

 private:
  std::shared_ptr<TweenState> _state;
};

}  // namespace puff
