#include "game/stage/LevelLoop.h"

#include "engine/core/Contract.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/flow/GameMonitor.h"
#include "game/stage/CameraController.h"
#include "game/stage/Character.h"
#include "game/stage/Gate.h"
#include "game/stage/StageAnnouncements.h"
#include "game/util/Mediator.h"
#include "game/util/Saturating.h"

namespace game {

puff::Ref<LevelLoop> LevelLoop::_instance;

void LevelLoop::Awake() {
  _instance = this;
  _stagesTotal = static_cast<int>(_stages.size());
}

// Checked here rather than in Awake, so that a broken level stops in play, as the other
// missing references do, not in the middle of its load.
void LevelLoop::Start() {
  for (const puff::Ref<Stage>& stage : _stages)
    puff::Require(stage, *this, "a Stage in every entry of _stages",
                  "Point each entry of _stages at a Stage, or remove the empty one");
  if (!_stages.empty()) _lastStageHp = _stages.back()->MainGateHp();
  GoToNextStage();
}

void LevelLoop::GoToNextStage() {
  if (_stages.empty()) {
    Mediator::Publish(StagesOver{});
    return;
  }
  if (_currentActiveStage) {
    _stages.front()->OnCompleteStage();
    _stages.erase(_stages.begin());
    TouchMansSpawner::SetInteractable(false);
    if (_stages.empty()) return;
  }
  _currentActiveStage = _stages.front();
  Stage& stage = *_currentActiveStage;
  stage.Init();
  const StageSettings& settings = stage.Settings();
  _touchesLeft = Saturating::Add(_touchesLeft, settings.maxTouchAllowed);
  TouchMansSpawner& spawner = Spawner();
  spawner.SetMaxTouches(_touchesLeft);
  Mediator::Publish(TouchesChanged(spawner.MaxTouches()));
  Character::SetupManParameters(settings.maxManMass, settings.maxManScaleFactor,
                                settings._manRunSpeed);
  Camera().GoToNextStage(settings.cameraPosition, stage);
}

TouchMansSpawner& LevelLoop::Spawner() const {
  return puff::Require(_spawner, *this, "a _spawner to grant each stage's touches to",
                       "Set _spawner to the level's TouchMansSpawner");
}

CameraTransition& LevelLoop::Camera() const {
  return puff::Require(_camera, *this, "a _camera to move from stage to stage",
                       "Set _camera to the CameraTransition on the level's camera");
}

void LevelLoop::Update() {
  if (StageInPlay() && _spawner && _spawner->MaxTouches() <= 0) FailIfOnlyStuckMenLeft();
}

// With no touch left, a man who neither pushes nor dies (wedged against scenery) would hold the
// level open for ever, as both loss tests wait for him: once he has come no closer to the gate
// for a while he counts as spent, as the finish man counts him.
void LevelLoop::FailIfOnlyStuckMenLeft() {
  Gate* gate = _currentActiveStage->MainGate();
  if (!gate || gate->TargetGateHp() <= 0) return;
  puff::Vec3 target = gate->transform().position();
  double now = puff::Time::timeAsDouble();
  int coming = 0;
  int stuck = 0;
  puff::World::Get().ForEachObjectOfType<Character>([&](Character& man) {
    if (man.IsFinishMan() || man.IsPushing()) return;
    if (_approaches.StillApproaching(man, target, now))
      ++coming;
    else
      ++stuck;
  });
  if (stuck > 0 && coming == 0)
    if (GameMonitor* monitor = GameMonitor::Instance()) monitor->Fail();
}

int LevelLoop::StagesCleared() const {
  return _stagesTotal - static_cast<int>(_stages.size());
}

bool LevelLoop::StageInPlay() const { return !_stages.empty() && _currentActiveStage; }

// The level is lost once nothing left can carry it on: no man besides the dying one is running
// or held, and either the stages are over without the finish reached, or no touch is left and
// the pushes counted on the active main gate will not break it.
void LevelLoop::CheckForLoseOnDeath() {
  if (_isFinishEntered) return;
  int notPushing = 0;
  puff::World::Get().ForEachObjectOfType<Character>([&](Character& man) {
    if (!man.IsFinishMan() && !man.IsPushing()) ++notPushing;
  });
  // The dying man is among them: he is never pushing.
  if (notPushing > 1) return;
  if (StageInPlay()) {
    if (Spawner().MaxTouches() > 0) return;
    Gate* gate = _currentActiveStage->MainGate();
    if (!gate || gate->TargetGateHp() <= 0) return;
  }
  if (GameMonitor* monitor = GameMonitor::Instance()) monitor->Fail();
}

void LevelLoop::OnFinishEneter(puff::Transform& finishMan, float offsetZ) {
  _isFinishEntered = true;
  TouchMansSpawner::SetInteractable(false);
  puff::Require(Camera().GetComponent<CameraController>(), *this,
                "a CameraController beside its _camera's CameraTransition",
                "Add a CameraController to the camera object")
      .EndGame(finishMan, offsetZ);
}

PUFF_REGISTER_COMPONENT(LevelLoop)

}  // namespace game
