#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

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
  std::vector<LifetimePtr> guards;  // target and linked objects
  std::function<void(float)> setFloat;
  float from = 0, to = 0;
  Vec3Property property;
  Vec3 start, end;  // start is read on the first update
  float power = 0;  // jump height, or elasticity of a punch
  int count = 1;    // jumps, or vibrato of a punch
  std::vector<Vec3> points;  // a shake's path, made on the first update
  Vec3 strength;
  float randomness = 0;
  bool fadeOut = false;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  bool GuardsAlive() const {
    return std::all_of(guards.begin(), guards.end(), [](const LifetimePtr& l) { return l->alive && !l->dying; });
  }
  void Begin();
  void Apply(float eased, float linear);
  // Back to a fresh state, keeping the vectors' room.
  void Reset();
};

namespace {

Tweens* g_current = nullptr;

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

void TweenState::Begin() {
  if (kind == Kind::Float) return;
  start = property.get();
  if (kind != Kind::Shake) return;
  int n = std::max(2, static_cast<int>(std::lround(count * duration)));
  float angle = Random::Range(0.0f, 360.0f);
  bool planar = strength.z == 0;
  points.assign(1, Vec3::Zero());
  for (int i = 1; i < n; ++i) {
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
      float phase = t * count - std::floor(t * count);
      if (t >= 1) phase = 0;
      Vec3 p = Lerp(start, end, e);
      p.y += power * 4 * phase * (1 - phase);
      property.set(p);
      return;
    }
    case Kind::Shake: {
      float pos = t * (points.size() - 1);
      std::size_t i = std::min(points.size() - 2, static_cast<std::size_t>(pos));
      property.set(start + Lerp(points[i], points[i + 1], pos - i));
      return;
    }
    case Kind::Punch: {
      if (t >= 1) return property.set(start);
      float wave = std::sin(t * std::max(1, count) * 3.14159265f);
      if (wave < 0) wave *= std::clamp(power, 0.0f, 1.0f);
      property.set(start + end * (wave * (1 - t)));
      return;
    }
  }
}

void TweenState::Reset() {
  std::vector<LifetimePtr> keptGuards = std::move(guards);
  std::vector<Vec3> keptPoints = std::move(points);
  *this = TweenState{};
  keptGuards.clear();
  keptPoints.clear();
  guards = std::move(keptGuards);
  points = std::move(keptPoints);
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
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
  s->count = std::max(1, numJumps);
  return Tweens::Get().Add(std::move(s));
}

Tween Tween::Shake(Vec3Property property, float duration, Vec3 strength, int vibrato,
                   float randomness, bool fadeOut) {
  auto s = Tweens::Get().NewState(TweenState::Kind::Shake, duration);
  s->ease = Ease::Linear;
  s->property = std::move(property);
  s->strength = strength;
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
  if (!s->started) s->Begin();
  s->Apply(1, 1);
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

std::shared_ptr<TweenState> Tweens::NewState(TweenKind kind, float duration) {
  std::shared_ptr<TweenState> s;
  if (_free.empty()) {
    s = std::make_shared<TweenState>();
  } else {
    s = std::move(_free.back());
    _free.pop_back();
  }
  s->kind = kind;
  s->duration = std::max(0.0f, duration);
  return s;
}

Tween Tweens::Add(std::shared_ptr<TweenState> state) {
  _tweens.push_back(state);
  return Tween(std::move(state));
}

void Tweens::KillAll() {
  for (auto& t : _tweens) t->killed = true;
  RemoveKilled();
}

// A state no handle holds any more goes back for reuse; the others are let go.
void Tweens::RemoveKilled() {
  std::erase_if(_tweens, [this](std::shared_ptr<TweenState>& s) {
    if (!s->killed) return false;
    if (s.use_count() == 1) {
      s->Reset();
      _free.push_back(std::move(s));
    }
    return true;
  });
}

void Tweens::Tick(float scaledDelta, float unscaledDelta) {
  // Tweens started by callbacks during this pass first move on the next one.
  const std::size_t n = _tweens.size();
  for (std::size_t i = 0; i < n && i < _tweens.size(); ++i) {
    std::shared_ptr<TweenState> s = _tweens[i];
    if (s->killed) continue;
    if (!s->GuardsAlive()) {
      s->killed = true;
      continue;
    }
    if (!s->started) {
      s->started = true;
      s->Begin();
    }
    s->elapsed += s->unscaled ? unscaledDelta : scaledDelta;
    // Frame times summed in floating point fall a hair short of round durations.
    bool done = s->elapsed + 1e-6 >= s->duration;
    float t = done ? 1.0f : static_cast<float>(s->elapsed / s->duration);
    s->Apply(done ? 1.0f : Evaluate(s->ease, t), t);
    if (s->onUpdate) s->onUpdate();
    if (done) {
      s->killed = true;
      if (s->onComplete && s->GuardsAlive()) s->onComplete();
    }
  }
  RemoveKilled();
}

}  // namespace puff
