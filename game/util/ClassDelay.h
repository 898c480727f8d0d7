#pragma once
// Callbacks run later by a routine on a component; none runs once the component's object is
// gone.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class ClassDelay {
 public:
  using CallBack = std::function<void()>;

  // Counts physics steps, not drawn frames; 0 or less calls back before returning.
  static puff::RoutineHandle DelayFramesCallBack(puff::Component& behavior, int delayFrames,
                                                 CallBack callBack);
  // Waits seconds of game time, and always at least until the next frame.
  static puff::RoutineHandle DelaySecondCallBack(puff::Component& behavior, float delaySecond,
                                                 CallBack callBack);
};

}  // namespace game
