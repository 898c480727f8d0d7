#pragma once
// One stretch of the track: its settings, its main gate, and the blocking plane and back wall
// that it hides and shows as it comes into play.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/stage/Gate.h"
#include "game/stage/StageSettings.h"

namespace game {

class Stage : public puff::Component {
 public:
  const StageSettings& Settings() const { return _settings; }
  void SetSettings(const StageSettings& settings) { _settings = settings; }
  float MainGateHp() const { return _mainGateHp; }
  Gate* MainGate() const { return _mainGate.TryGet(); }
  puff::GameObject* BlockSpawnPlane() const { return _blockSpawnPlane.TryGet(); }
  puff::GameObject* BackWall() const { return _backWall.TryGet(); }
  // Its main gate has opened; nothing more is played here.
  bool IsCompleted() const { return _isCompleted; }

  void Init();
  void OnCompleteStage();
  void ActivateBackWall();

  void Awake() override;

  static void Describe(puff::TypeBuilder<Stage>& t) {
    t.Field("_settings", &Stage::_settings)
        .Field("_blockSpawnPlane", &Stage::_blockSpawnPlane)
        .Field("_backWall", &Stage::_backWall)
        .Field("_mainGate", &Stage::_mainGate)
        .Field("_mainGateHp", &Stage::_mainGateHp);
  }

 private:
  StageSettings _settings;
  puff::Ref<puff::GameObject> _blockSpawnPlane;
  puff::Ref<puff::GameObject> _backWall;
  puff::Ref<Gate> _mainGate;
  float _mainGateHp = 0;
  bool _isCompleted = false;
};

}  // namespace game
