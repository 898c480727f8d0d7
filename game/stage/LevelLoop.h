#pragma once
// Runs a level's stages one after another: grants touches, sets the men's limits, moves the
// camera, hands over to the finish and decides whether a death has lost the level.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/stage/ApproachWatch.h"
#include "game/stage/CameraTransition.h"
#include "game/stage/Stage.h"
#include "game/stage/TouchMansSpawner.h"

namespace game {

class LevelLoop : public puff::Component {
 public:
  static LevelLoop* Instance() { return _instance.TryGet(); }

  void GoToNextStage();
  void CheckForLoseOnDeath();
  // The first man has entered the finish: spawning ends, the camera follows `finishMan`.
  void OnFinishEneter(puff::Transform& finishMan, float offsetZ);
  // The main gate hit points of the last stage, from which the finish gates take theirs.
  float LastStageHp() const { return _lastStageHp; }

  Stage* CurrentActiveStage() const { return _currentActiveStage.TryGet(); }
  int StagesTotal() const { return _stagesTotal; }
  int StagesCleared() const;

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(puff::TypeBuilder<LevelLoop>& t) {
    t.Field("_stages", &LevelLoop::_stages)
        .Field("_camera", &LevelLoop::_camera)
        .Field("_spawner", &LevelLoop::_spawner);
  }

 private:
  bool StageInPlay() const;
  TouchMansSpawner& Spawner() const;
  CameraTransition& Camera() const;
  void FailIfOnlyStuckMenLeft();

  std::vector<puff::Ref<Stage>> _stages;
  puff::Ref<CameraTransition> _camera;
  puff::Ref<TouchMansSpawner> _spawner;
  puff::Ref<Stage> _currentActiveStage;
  float _lastStageHp = 0;
  int _touchesLeft = 0;
  int _stagesTotal = 0;
  bool _isFinishEntered = false;
  ApproachWatch _approaches;

  static puff::Ref<LevelLoop> _instance;
};

}  // namespace game
