#include "game/stage/CameraTransition.h"

#include "engine/core/Tween.h"
#include "game/stage/Stage.h"
#include "game/stage/TouchMansSpawner.h"

namespace game {

namespace {

constexpr float kMoveSeconds = 2.5f;

}  // namespace

void CameraTransition::GoToNextStage(puff::Vec3 pos, Stage& newStage) {
  puff::Ref<Stage> stage(&newStage);
  puff::Tween::Move(gameObject(), pos, kMoveSeconds).SetLink(gameObject()).OnComplete([stage] {
    // A stage whose gate broke while the camera was still on its way is over: spawning stays
    // off, as it does once every stage is done.
    if (!stage) return;
    if (!stage->IsCompleted()) TouchMansSpawner::SetInteractable(true);
    stage->ActivateBackWall();
  });
}

PUFF_REGISTER_COMPONENT(CameraTransition)

}  // namespace game
