#include "game/stage/Stage.h"

#include "engine/core/World.h"
#include "game/stage/Gate.h"
#include "game/stage/StageHazard.h"

namespace game {

// A stage without a main gate is a broken level: the level checker reports it, play skips it.
void Stage::Awake() {
  if (_mainGate) _mainGate->Init(_mainGateHp);
}

void Stage::Init() { _blockSpawnPlane->SetActive(false); }

void Stage::OnCompleteStage() {
  _isCompleted = true;
  for (StageHazard* hazard : gameObject().GetComponentsInChildren<StageHazard>())
    puff::World::Get().Destroy(hazard->gameObject());
}

void Stage::ActivateBackWall() { _backWall->SetActive(true); }

PUFF_REGISTER_COMPONENT(Stage)

}  // namespace game
