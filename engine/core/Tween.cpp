/*
 * Builds tween states and turns progress into values. Each factory takes a state from the shared
 * Tweens registry, fills in the fields its kind needs and passes it to Add, so the returned handle
 * and the registry refer to one state. Begin must run before the first Apply, since it reads the
 * start value and lays out a shake's path; Apply then maps eased progress e and plain progress t
 * to a value. The GameObject versions wrap the generic ones and link the tween to its target.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/internal/TweenState.h"
#include "engine/core/internal/Tweens.h"

namespace puff {

namespace {

// The closures keep a bare Transform pointer, which does not keep the object alive; the link added
// by Guarded covers that.
Vec3Property WorldPosition(GameObject& o) {
  Transform* t = &o.transform();
  return {[t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }};
}
Vec3Property LocalPosition(GameObject& o) {
  Transform* t = &o.transform();
  return {[t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }};
}
Vec3Property LocalScale(GameObject& o) {
  Transform* t = &o.transform();
  return {[t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }};
}

Tween Guarded(Tween tween, GameObject& target) { return tween.SetLink(target); }

// A random direction within `randomness` degrees of turning away from the previous one.
Vec3 ShakeOffset(Vec3 strength, float& angle, float randomness, bool planar) {
  // Half a turn plus or minus the randomness: with 90, an angle of 30 becomes something between
  // 120 and 300. The caller's angle is updated, so each offset builds on the last.
  angle += 180.0f + Random::Range(-randomness, randomness);
  float rad = angle * 3.14159265f / 180.0f;
  if (planar) return {strength.x * std::cos(rad), strength.y * std::sin(rad), 0};
  float elevation = Random::Range(-1.0f, 1.0f);
  // Horizontal radius of the unit sphere at this height, so the direction has length 1 before
  // strength scales it.
  float ring = std::sqrt(1 - elevation * elevation);
  return {strength.x * ring * std::cos(rad), strength.y * elevation,
          strength.z * ring * std::sin(rad)};
}

}  // namespace

// A Float tween already has both ends and no property to read, so it leaves first. Only a shake
// needs more than the start value.
void TweenState::Begin() {
  if (kind == Kind::Float) return;
  start = property.get();
  if (kind != Kind::Shake) return;
  // Turns shakes per second into a number of segments: 10 for 0.5 s gives 5. At least 2, so one
  // real offset lies between the two zero points.
  int n = std::max(2, static_cast<int>(std::lround(count * duration)));
  float angle = Random::Range(0.0f, 360.0f);
  bool planar = strength.z == 0;
  points.assign(1, Vec3::Zero());
  for (int i = 1; i < n; ++i) {
    // With n = 5 the four offsets fade to 0.8, 0.6, 0.4 and 0.2 of the strength.
    float fade = fadeOut ? 1.0f - static_cast<float>(i) / n : 1.0f;
    points.push_back(ShakeOffset(strength * fade, angle, randomness, planar));
  }
  points.push_back(Vec3::Zero());
}

void TweenState::Apply(float e, float t) {
  switch (kind) {
    case Kind::Float: setFloat(Lerp(from, to, e)); return;
    case Kind::To: property.set(Lerp(start, end, e)); return;
    case Kind::Jump: {
      // Position within the current hop, 0 to 1. The parabola below peaks at its middle: with 2
      // jumps, t = 0.25 gives phase 0.5 and the full power as height.
      float phase = t * count - std::floor(t * count);
      if (t >= 1) phase = 0;
      Vec3 p = Lerp(start, end, e);
      p.y += power * 4 * phase * (1 - phase);
      property.set(p);
      return;
    }
    case Kind::Shake: {
      // Six points make five segments, so t = 0.5 gives pos 2.5, halfway from points[2] to
      // points[3]. The cap on i keeps points[i + 1] in range at t = 1.
      float pos = t * (points.size() - 1);
      std::size_t i = std::min(points.size() - 2, static_cast<std::size_t>(pos));
      property.set(start + Lerp(points[i], points[i + 1], pos - i));
      return;
    }
    case Kind::Punch: {
      if (t >= 1) return property.set(start);
      // Gives count half waves, alternately along the punch and against it. Elasticity shrinks
      // only the backward ones; at 0 the value rests at the start during them.
      float wave = std::sin(t * std::max(1, count) * 3.14159265f);
      if (wave < 0) wave *= std::clamp(power, 0.0f, 1.0f);
      property.set(start + end * (wave * (1 - t)));
      return;
    }
  }
}

// Carries the two vectors across the reset so a reused state keeps their capacity. Clearing them
// still drops the old guards and points.
void TweenState::Reset() {
  PooledVector<LifetimePtr> keptGuards = std::move(guards);
  PooledVector<Vec3> keptPoints = std::move(points);
  *this = TweenState{};
  keptGuards.clear();
  keptPoints.clear();
  guards = std::move(keptGuards);
  points = std::move(keptPoints);
}

Tween Tween::Float(float from, float to, float duration, TweenSetter setter) {
  auto s = Tweens::Get().NewState(TweenState::Kind::Float, duration);
  s->from = from;
  s->to = to;
  s->setFloat = std::move(setter);
  return Tweens::Get().Add(std::move(s));
}

Tween Tween::To(Vec3Property property, Vec3 to, float duration) {
  auto s = Tweens::Get().NewState(TweenState::Kind::To, duration);
  s->property = std::move(property);
  s->end = to;
  return Tweens::Get().Add(std::move(s));
}

Tween Tween::Jump(Vec3Property property, Vec3 to, float power, int numJumps, float duration) {
  auto s = Tweens::Get().NewState(TweenState::Kind::Jump, duration);
  s->property = std::move(property);
  s->end = to;
  s->power = power;
  // With no jumps the phase would stay 0 and the path would be flat.
  s->count = std::max(1, numJumps);
  return Tweens::Get().Add(std::move(s));
}

Tween Tween::Shake(Vec3Property property, float duration, Vec3 strength, int vibrato,
                   float randomness, bool fadeOut) {
  auto s = Tweens::Get().NewState(TweenState::Kind::Shake, duration);
  s->ease = Ease::Linear;
  s->property = std::move(property);
  s->strength = strength;
  // Still a rate per second here; Begin multiplies it by the duration.
  s->count = vibrato;
  s->randomness = randomness;
  s->fadeOut = fadeOut;
  return Tweens::Get().Add(std::move(s));
}

Tween Tween::Punch(Vec3Property property, Vec3 punch, float duration, int vibrato,
                   float elasticity) {
  auto s = Tweens::Get().NewState(TweenState::Kind::Punch, duration);
  s->ease = Ease::Linear;
  s->property = std::move(property);
  s->end = punch;
  s->count = vibrato;
  s->power = elasticity;
  return Tweens::Get().Add(std::move(s));
}

Tween Tween::Move(GameObject& o, Vec3 target, float duration) {
  return Guarded(To(WorldPosition(o), target, duration), o);
}
Tween Tween::LocalMove(GameObject& o, Vec3 target, float duration) {
  return Guarded(To(LocalPosition(o), target, duration), o);
}
Tween Tween::Scale(GameObject& o, Vec3 target, float duration) {
  return Guarded(To(LocalScale(o), target, duration), o);
}
Tween Tween::JumpMove(GameObject& o, Vec3 target, float power, int numJumps, float duration) {
  return Guarded(Jump(WorldPosition(o), target, power, numJumps, duration), o);
}
Tween Tween::ShakePosition(GameObject& o, float duration, Vec3 strength, int vibrato,
                           float randomness, bool fadeOut) {
  return Guarded(Shake(WorldPosition(o), duration, strength, vibrato, randomness, fadeOut), o);
}
Tween Tween::PunchScale(GameObject& o, Vec3 punch, float duration, int vibrato,
                        float elasticity) {
  return Guarded(Punch(LocalScale(o), punch, duration, vibrato, elasticity), o);
}

Tween& Tween::SetEase(Ease ease) {
  // A default-made handle has no state, so the setters do nothing on it and still chain.
  if (_state) _state->ease = ease;
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (_state) _state->unscaled = unscaledTime;
  return *this;
}
Tween& Tween::SetLink(GameObject& object) {
  // Links add up, whereas setting a callback replaces the one before.
  if (_state) _state->guards.push_back(object.GetLifetime());
  return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
  if (_state) _state->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
  if (_state) _state->onComplete = std::move(callback);
  return *this;
}
bool Tween::IsActive() const { return _state && !_state->killed; }

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  // A local share keeps the state alive even if a callback reassigns this handle. Marking it
  // killed first makes a nested Kill return at once.
  auto s = _state;
  s->killed = true;
  if (!complete || !s->GuardsAlive()) return;
  // A tween completed before its first update has not read its start, which the end value of a
  // shake or punch depends on.
  if (!s->started) s->Begin();
  s->Apply(1, 1);
  if (s->onUpdate) s->onUpdate();
  if (s->onComplete) s->onComplete();
}

}  // namespace puff
