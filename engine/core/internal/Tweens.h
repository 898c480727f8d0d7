#pragma once
// The engine's list of running tweens: it makes their states, advances them once a frame and
// takes back the ended ones. The engine owns one; game code starts tweens through Tween.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Tween.h"

namespace puff {

enum class TweenKind : unsigned char;

// Every running tween of the engine.
class Tweens {
 public:
  Tweens();
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  static Tweens& Get();
  void MakeCurrent();

  // A state for a new tween: one whose tween has ended when there is one, so that tweens
  // started every few frames cost no heap.
  std::shared_ptr<TweenState> NewState(TweenKind kind, float duration);
  Tween Add(std::shared_ptr<TweenState> state);
  void Tick(float scaledDelta, float unscaledDelta);
  std::size_t count() const { return _tweens.size(); }
  void KillAll();

 private:
  void RemoveKilled();

  PooledVector<std::shared_ptr<TweenState>> _tweens;
  PooledVector<std::shared_ptr<TweenState>> _free;
};

}  // namespace puff
