#pragma once
// The man waiting at the finish: he absorbs the gathered men, grows with their mass and runs
// alone into the finish gates once the last of them has arrived.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Vec.h"
#include "game/stage/ApproachWatch.h"

namespace game {

class Character;

class FinishMan : public puff::Component {
 public:
  void SetupFinishMan(int countMansOnFinish, float summMassOfFinishedMans);

  void Awake() override;
  void OnTriggerEnter(puff::Collider& other) override;

  static void Describe(puff::TypeBuilder<FinishMan>& t) {
    t.Field("_maxScaleFactor", &FinishMan::_maxScaleFactor)
        .Field("_runSpeed", &FinishMan::_runSpeed);
  }

 private:
  void StartScaling();
  int MansStillOnTheirWay();
  puff::Routine RunToFinish();

  float _maxScaleFactor = 2;
  float _runSpeed = 5.5f;
  int _countOfMansOnFinish = 0;
  puff::Ref<Character> _character;
  float _currentMass = 1;
  float _summMassOfFinishedMans = 0;
  puff::Vec3 _startScale;
  bool _startScling = false;
  int _manAfterFinishLayer = -1;
  // A gathered man who stops getting closer is stuck.
  ApproachWatch _approaches;
};

}  // namespace game
