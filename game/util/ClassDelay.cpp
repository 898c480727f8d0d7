/*
 * Each entry point starts a routine on the given component, which waits and then calls back
 * through one shared check. The component is tested after the wait, because it may be destroyed
 * meanwhile.
 */
#include "game/util/ClassDelay.h"

#include "engine/core/GameObject.h"

namespace game {
namespace {

// An empty callback is skipped, as calling an empty std::function throws.
void CallIfAlive(const puff::Ref<puff::Component>& behavior, const ClassDelay::CallBack& callBack) {
  if (behavior && !behavior->gameObject().isDestroyed() && callBack) callBack();
}

// Parameters are taken by value so that they live in the coroutine across its waits. A count of 2
// waits two steps; 0 waits none.
puff::Routine WaitSteps(puff::Ref<puff::Component> behavior, int count,
                        ClassDelay::CallBack callBack) {
  while (--count >= 0) co_await puff::NextFixedStep();
  CallIfAlive(behavior, callBack);
}

puff::Routine WaitSeconds(puff::Ref<puff::Component> behavior, float seconds,
                          ClassDelay::CallBack callBack) {
  co_await puff::Seconds{seconds};
  CallIfAlive(behavior, callBack);
}

}  // namespace

puff::RoutineHandle ClassDelay::DelayFramesCallBack(puff::Component& behavior, int delayFrames,
                                                    CallBack callBack) {
  return behavior.StartCoroutine(WaitSteps(&behavior, delayFrames, std::move(callBack)));
}

puff::RoutineHandle ClassDelay::DelaySecondCallBack(puff::Component& behavior, float delaySecond,
                                                    CallBack callBack) {
  return behavior.StartCoroutine(WaitSeconds(&behavior, delaySecond, std::move(callBack)));
}

}  // namespace game
