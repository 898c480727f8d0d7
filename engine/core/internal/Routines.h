#pragma once
// The scheduler that owns every running routine and resumes it at its wait point.

#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace puff {

class Component;

struct RoutineState {
  Routine::Handle handle;
  Ref<Component> owner;
  bool running = false;  // inside a resume right now
  bool stopped = false;
  long suspendedInFrame = 0;
  ~RoutineState();
};

class Routines {
 public:
  Routines() = default;
  ~Routines();
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  // Ends every routine of `owner`; a routine stopping itself finishes its current step first.
  void StopAllOf(const Component& owner);

  void ResumeFixedStep();
  // Resumes routines waiting for the next frame and those whose time has come.
  void ResumeFrame(double gameTime, double unscaledTime);

  void SetClock(double gameTime, double unscaledTime, long frame) {
    _gameTime = gameTime;
    _unscaledTime = unscaledTime;
    _frame = frame;
  }
  long frame() const { return _frame; }
  double gameTime() const { return _gameTime; }
  double unscaledTime() const { return _unscaledTime; }
  std::size_t count() const { return _all.size(); }

  static Routines& Get();
  void MakeCurrent();

 private:
  void Resume(const std::shared_ptr<RoutineState>& state);
  void ResumeDue(std::size_t index);
  void Sweep();

  PooledVector<std::shared_ptr<RoutineState>> _all;
  PooledVector<std::shared_ptr<RoutineState>> _ended;  // emptied by each sweep, kept for its room
  double _gameTime = 0;
  double _unscaledTime = 0;
  long _frame = 0;
};

}  // namespace puff
