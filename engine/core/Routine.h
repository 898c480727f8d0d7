#pragma once
// Resumable routines: C++20 coroutines owned by a component.
//
//   Routine Gate::Lose() {
//     Log::Message("lose");
//     co_await Seconds(1);
//     GameMonitor::Instance()->Fail();
//   }
//   StartCoroutine(Lose());
//
// The first step runs inside StartCoroutine. A routine whose owner's object is hidden or
// destroyed is destroyed without being resumed again.

#include <coroutine>
#include <exception>
#include <memory>

#include "engine/core/BlockPool.h"

namespace puff {

struct NextFrame {};
struct NextFixedStep {};
struct Seconds {
  float seconds;
};
// Waits in real (unscaled) time, for code that must run while the game is paused.
struct SecondsRealtime {
  float seconds;
};

enum class WaitKind { None, NextFrame, NextFixedStep, Seconds, SecondsRealtime };

class Routine {
 public:
  // The routine's frame comes from the block pool.
  struct promise_type : PooledMemory {
    WaitKind wait = WaitKind::None;
    double waitUntil = 0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(NextFixedStep);
    std::suspend_always await_transform(Seconds s);
    std::suspend_always await_transform(SecondsRealtime s);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = nullptr; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  Handle Release() {
    Handle h = _handle;
    _handle = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : _handle(h) {}
  Handle _handle;
};

struct RoutineState;

// Lets the starter stop a routine; empty when the routine never started or has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : _state(std::move(s)) {}
  bool IsRunning() const;
  void Stop() const;

 private:
  std::weak_ptr<RoutineState> _state;
};

}  // namespace puff
