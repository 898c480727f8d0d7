/*
 * Runs coroutines step by step on behalf of components. Start runs the first step at once; an
 * await leaves its wait kind, and for timed waits a due time, in the promise, where
 * ResumeFixedStep and ResumeFrame look for what to resume. Stopping sets a flag, and Sweep later
 * drops the flagged states, whose destructor destroys the coroutine. SetClock must advance the
 * frame number before ResumeFrame, which passes over routines suspended in the current frame.
 */
#include "engine/core/internal/Routines.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace puff {
namespace {
Routines* g_current = nullptr;
// Game time is summed frame by frame; a wait of 1 s at 1/60 s frames must end on frame 60.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// The exception ends this routine alone: rethrowing it here gives its type for the log, and the
// loop that resumed the routine carries on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed with an unknown exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::NextFrame;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFixedStep) {
  wait = WaitKind::NextFixedStep;
  return {};
}
// The due time is absolute: 0.5 s awaited at game time 2.0 is due at 2.5. A wait of zero still
// lasts until a later frame, because of suspendedInFrame.
std::suspend_always Routine::promise_type::await_transform(Seconds s) {
  wait = WaitKind::Seconds;
  waitUntil = Routines::Get().gameTime() + s.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(SecondsRealtime s) {
  wait = WaitKind::SecondsRealtime;
  waitUntil = Routines::Get().unscaledTime() + s.seconds;
  return {};
}

RoutineState::~RoutineState() {
  if (handle) handle.destroy();
}

bool RoutineHandle::IsRunning() const {
  auto s = _state.lock();
  return s && !s->stopped;
}

void RoutineHandle::Stop() const {
  if (auto s = _state.lock()) s->stopped = true;
}

Routines& Routines::Get() {
  if (!g_current) throw std::logic_error("No routine scheduler. Is an Engine running?");
  return *g_current;
}

void Routines::MakeCurrent() { g_current = this; }

Routines::~Routines() {
  if (g_current == this) g_current = nullptr;
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
  g_current = this;
  if (owner.isDestroyed() || !owner.gameObject().activeInHierarchy()) return {};
  auto state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>());
  state->handle = routine.Release();
  state->owner = Ref<Component>(&owner);
  // Listed before its first step, so that a StopAllOf called from that step reaches it too.
  _all.push_back(state);
  Resume(state);
  RoutineHandle handle(state);
  Sweep();
  return handle;
}

void Routines::StopAllOf(const Component& owner) {
  for (auto& s : _all)
    if (s->owner.Raw() == &owner) s->stopped = true;
  Sweep();
}

void Routines::Resume(const std::shared_ptr<RoutineState>& state) {
  g_current = this;
  state->running = true;
  state->handle.promise().wait = WaitKind::None;
  state->handle.resume();
  state->running = false;
  // A routine that awaits NextFrame in a fixed step of frame 7 is stamped 7, so ResumeFrame skips
  // it in frame 7 and takes it in frame 8.
  state->suspendedInFrame = _frame;
  if (state->handle.done()) state->stopped = true;
}

// The due routine's state is held for its resume: one it starts may grow the list.
void Routines::ResumeDue(std::size_t index) {
  std::shared_ptr<RoutineState> state = _all[index];
  // An owner gone or inactive when the wait is over ends the routine for good; it is not
  // postponed.
  Component* owner = state->owner.TryGet();
  if (!owner || !owner->gameObject().activeInHierarchy()) {
    state->stopped = true;
    return;
  }
  Resume(state);
}

void Routines::ResumeFixedStep() {
  // Routines started during the loop land beyond this count and get their next step in a later
  // pass.
  const std::size_t n = _all.size();
  for (std::size_t i = 0; i < n; ++i) {
    const RoutineState& s = *_all[i];
    if (s.stopped || s.handle.promise().wait != WaitKind::NextFixedStep) continue;
    ResumeDue(i);
  }
  Sweep();
}

void Routines::ResumeFrame(double gameTime, double unscaledTime) {
  _gameTime = gameTime;
  _unscaledTime = unscaledTime;
  const std::size_t n = _all.size();
  for (std::size_t i = 0; i < n; ++i) {
    const RoutineState& s = *_all[i];
    if (s.stopped || s.suspendedInFrame >= _frame) continue;
    const auto& p = s.handle.promise();
    bool due = false;
    switch (p.wait) {
      case WaitKind::NextFrame:
        due = true;
        break;
      case WaitKind::Seconds:
        due = gameTime + kTimeEpsilon >= p.waitUntil;
        break;
      case WaitKind::SecondsRealtime:
        due = unscaledTime + kTimeEpsilon >= p.waitUntil;
        break;
      default:
        break;
    }
    if (due) ResumeDue(i);
  }
  Sweep();
}

void Routines::Sweep() {
  // A coroutine must not be destroyed inside its own resume, and the resume loops index into _all
  // meanwhile, so a nested call leaves the work to a later sweep.
  if (std::any_of(_all.begin(), _all.end(), [](auto& s) { return s->running; })) return;
  // Moving the states out first: destroying a frame may end locals that start or stop routines.
  // Both keep their order, and `ended` keeps its room for the next sweep.
  PooledVector<std::shared_ptr<RoutineState>> ended = std::move(_ended);
  // With A, B, C and B stopped, C moves into slot 1 and the list shrinks to two.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _all.size(); ++i) {
    if (_all[i]->stopped) {
      ended.push_back(std::move(_all[i]));
    } else {
      if (kept != i) _all[kept] = std::move(_all[i]);
      ++kept;
    }
  }
  _all.resize(kept);
  ended.clear();
  _ended = std::move(ended);
}

}  // namespace puff
