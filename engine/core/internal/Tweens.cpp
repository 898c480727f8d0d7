#include "engine/core/internal/Tweens.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/internal/TweenState.h"

namespace puff {

namespace {
Tweens* g_current = nullptr;
}  // namespace

Tweens::Tweens() {
  g_current = this;
}
Tweens::~Tweens() {
  if (g_current == this) g_current = nullptr;
}
void Tweens::MakeCurrent() {
  g_current = this;
}

Tweens& Tweens::Get() {
  if (!g_current) throw std::logic_error("No tween manager. Is an Engine running?");
  return *g_current;
}

std::shared_ptr<TweenState> Tweens::NewState(TweenKind kind, float duration) {
  std::shared_ptr<TweenState> s;
  if (_free.empty()) {
    s = std::allocate_shared<TweenState>(PoolAllocator<TweenState>());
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
