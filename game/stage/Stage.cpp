#include "game/stage/Stage.h"

#include "engine/core/BlockPool.h"
#include "engine/core/Contract.h"
#include "engine/core/World.h"
#include "game/stage/Gate.h"
#include "game/stage/StageHazard.h"

namespace game {

// A stage without a main gate is a broken level: the level checker reports it, play skips it.
void Stage::Awake() {
  if (_mainGate) _mainGate->Init(_mainGateHp);
}

void Stage::Init() {
  puff::Require(_blockSpawnPlane, *this, "a _blockSpawnPlane, which it hides as it comes into play",
                "Set _blockSpawnPlane to the stage's blocking plane")
      .SetActive(false);
}

void Stage::OnCompleteStage() {
  _isCompleted = true;
  puff::PooledVector<StageHazard*> hazards;
  gameObject().GetComponentsInChildren(hazards);
  for (StageHazard* hazard : hazards) puff::World::Get().Destroy(hazard->gameObject());
}

void Stage::ActivateBackWall() {
  puff::Require(_backWall, *this, "a _backWall, which it shows once the camera arrives",
                "Set _backWall to the stage's back wall")
      .SetActive(true);
}

PUFF_REGISTER_COMPONENT(Stage)

}  // namespace game
