#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace puff {

struct TweenState {
  float duration = 0;
  double elapsed = 0;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  bool started = false;
  bool killed = false;
  std::vector<LifetimePtr> guards;  // target and linked objects
  std::function<void()> begin;      // reads start values
  std::function<void(float eased, float linear)> apply;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  bool GuardsAlive() const {
    return std::all_of(guards.begin(), guards.end(), [](const LifetimePtr& l) { return l->alive && !l->dying; });
  }
};

namespace {

Tweens* g_current = nullptr;

std::shared_ptr<TweenState> NewState(float duration) {
  auto s = std::make_shared<TweenState>();
  s->duration = std::max(0.0f, duration);
  return s;
}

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
  angle += 180.0f + Random::Range(-randomness, randomness);
  float rad = angle * 3.14159265f / 180.0f;
  if (planar) return {strength.x * std::cos(rad), strength.y * std::sin(rad), 0};
  float elevation = Random::Range(-1.0f, 1.0f);
  float ring = std::sqrt(1 - elevation * elevation);
  return {strength.x * ring * std::cos(rad), strength.y * elevation,
          strength.z * ring * std::sin(rad)};
}

}  // namespace

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
  auto s = NewState(duration);
  s->apply = [from, to, setter = std::move(setter)](float e, float) { setter(Lerp(from, to, e)); };
  return Tweens::Get().Add(s);
}

Tween Tween::To(Vec3Property property, Vec3 to, float duration) {
  auto s = NewState(duration);
  auto start = std::make_shared<Vec3>();
  s->begin = [start, get = property.get] { *start = get(); };
  s->apply = [start, to, set = property.set](float e, float) { set(Lerp(*start, to, e)); };
  return Tweens::Get().Add(s);
}

Tween Tween::Jump(Vec3Property property, Vec3 to, float power, int numJumps, float duration) {
  auto s = NewState(duration);
  auto start = std::make_shared<Vec3>();
  int jumps = std::max(1, numJumps);
  s->begin = [start, get = property.get] { *start = get(); };
  s->apply = [start, to, power, jumps, set = property.set](float e, float t) {
    float phase = t * jumps - std::floor(t * jumps);
    if (t >= 1) phase = 0;
    Vec3 p = Lerp(*start, to, e);
    p.y += power * 4 * phase * (1 - phase);
    set(p);
  };
  return Tweens::Get().Add(s);
}

Tween Tween::Shake(Vec3Property property, float duration, Vec3 strength, int vibrato,
                   float randomness, bool fadeOut) {
  auto s = NewState(duration);
  auto start = std::make_shared<Vec3>();
  auto points = std::make_shared<std::vector<Vec3>>();
  s->ease = Ease::Linear;
  bool planar = strength.z == 0;
  s->begin = [=, get = property.get] {
    *start = get();
    int n = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    float angle = Random::Range(0.0f, 360.0f);
    points->assign(1, Vec3::Zero());
    for (int i = 1; i < n; ++i) {
      float fade = fadeOut ? 1.0f - static_cast<float>(i) / n : 1.0f;
      points->push_back(ShakeOffset(strength * fade, angle, randomness, planar));
    }
    points->push_back(Vec3::Zero());
  };
  s->apply = [start, points, set = property.set](float, float t) {
    float pos = t * (points->size() - 1);
    std::size_t i = std::min(points->size() - 2, static_cast<std::size_t>(pos));
    set(*start + Lerp((*points)[i], (*points)[i + 1], pos - i));
  };
  return Tweens::Get().Add(s);
}

Tween Tween::Punch(Vec3Property property, Vec3 punch, float duration, int vibrato,
                   float elasticity) {
  auto s = NewState(duration);
  auto start = std::make_shared<Vec3>();
  s->ease = Ease::Linear;
  s->begin = [start, get = property.get] { *start = get(); };
  s->apply = [=, set = property.set](float, float t) {
    if (t >= 1) return set(*start);
    float wave = std::sin(t * std::max(1, vibrato) * 3.14159265f);
    if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    set(*start + punch * (wave * (1 - t)));
  };
  return Tweens::Get().Add(s);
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
  if (_state) _state->ease = ease;
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (_state) _state->unscaled = unscaledTime;
  return *this;
}
Tween& Tween::SetLink(GameObject& object) {
  if (_state) _state->guards.push_back(object.GetLifetime());
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (_state) _state->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (_state) _state->onComplete = std::move(callback);
  return *this;
}
bool Tween::IsActive() const { return _state && !_state->killed; }

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  auto s = _state;
  s->killed = true;
  if (!complete || !s->GuardsAlive()) return;
  if (!s->started && s->begin) s->begin();
  s->apply(1, 1);
  if (s->onUpdate) s->onUpdate();
  if (s->onComplete) s->onComplete();
}

Tweens::Tweens() { g_current = this; }
Tweens::~Tweens() {
  if (g_current == this) g_current = nullptr;
}
void Tweens::MakeCurrent() { g_current = this; }

Tweens& Tweens::Get() {
  if (!g_current) throw std::logic_error("No tween manager. Is an Engine running?");
  return *g_current;
}

Tween Tweens::Add(std::shared_ptr<TweenState> state) {
  _tweens.push_back(state);
  return Tween(std::move(state));
}

void Tweens::KillAll() {
  for (auto& t : _tweens) t->killed = true;
  _tweens.clear();
}

void Tweens::Tick(float scaledDelta, float unscaledDelta) {
  // Tweens started by callbacks during this pass first move on the next one.
  const std::size_t n = _tweens.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<TweenState> s = _tweens[i];
    if (s->killed) continue;
    if (!s->GuardsAlive()) {
      s->killed = true;
      continue;
    }
    if (!s->started) {
      s->started = true;
      if (s->begin) s->begin();
    }
    s->elapsed += s->unscaled ? unscaledDelta : scaledDelta;
    // Frame times summed in floating point fall a hair short of round durations.
    bool done = s->elapsed + 1e-6 >= s->duration;
    float t = done ? 1.0f : static_cast<float>(s->elapsed / s->duration);
    s->apply(done ? 1.0f : Evaluate(s->ease, t), t);
    if (s->onUpdate) s->onUpdate();
    if (done) {
      s->killed = true;
      if (s->onComplete && s->GuardsAlive()) s->onComplete();
    }
  }
  std::erase_if(_tweens, [](const std::shared_ptr<TweenState>& s) { return s->killed; });
}

}  // namespace puff
