#pragma once
// What a tween handle points at, as the tween list advances it. Game code holds Tween handles
// and never reaches these fields.

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Ease.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Tween.h"
#include "engine/core/math/Vec.h"

namespace puff {

// One running tween. The kinds keep their numbers here rather than in closures, so that a
// state can be reused without the heap once its tween has ended.
enum class TweenKind : unsigned char { Float, To, Jump, Shake, Punch };

struct TweenState {
  using Kind = TweenKind;
  Kind kind = Kind::Float;
  float duration = 0;
  double elapsed = 0;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  bool started = false;
  bool killed = false;
  PooledVector<LifetimePtr> guards;  // target and linked objects
  TweenSetter setFloat;
  float from = 0, to = 0;
  Vec3Property property;
  Vec3 start, end;           // start is read on the first update
  float power = 0;           // jump height, or elasticity of a punch
  int count = 1;             // jumps, or vibrato of a punch
  PooledVector<Vec3> points;  // a shake's path, made on the first update
  Vec3 strength;
  float randomness = 0;
  bool fadeOut = false;
  TweenCallback onUpdate;
  TweenCallback onComplete;

  bool GuardsAlive() const {
    return std::all_of(guards.begin(), guards.end(),
                       [](const LifetimePtr& l) { return l->alive && !l->dying; });
  }
  void Begin();
  void Apply(float eased, float linear);
  // Back to a fresh state, keeping the vectors' room.
  void Reset();
};

}  // namespace puff
