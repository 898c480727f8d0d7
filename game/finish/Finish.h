#pragma once
// The finish zone: the first man to enter it gathers every man still in play into the finish
// man and gives the finish gates their hit points.

#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/finish/FinishMan.h"
#include "game/stage/StageAnnouncements.h"
#include "game/util/MediatorSubscription.h"

namespace game {

class Character;

class Finish : public puff::Component {
 public:
  game::FinishMan* FinishMan() const { return _finishMan.TryGet(); }
  float OffsetZ() const { return _offsetZ; }

  void Init();
  void SetupFinishGatesHp(float lastStageHp);

  void Awake() override;
  void OnTriggerEnter(puff::Collider& other) override;

  static void Describe(puff::TypeBuilder<Finish>& t) {
    t.Field("_finishGatesLockStepHp", &Finish::_finishGatesLockStepHp)
        .Field("_finishMan", &Finish::_finishMan)
        .Field("_blockPlane", &Finish::_blockPlane)
        .Field("_offsetZ", &Finish::_offsetZ);
  }

 private:
  void GatherMen();
  void OnStagesOver(const StagesOver&) { Init(); }

  float _finishGatesLockStepHp = 15;
  puff::Ref<game::FinishMan> _finishMan;
  puff::Ref<puff::GameObject> _blockPlane;
  float _offsetZ = 15;
  bool _isFinished = false;
  puff::PooledVector<puff::Ref<Character>> _allMans;
  int _manLayer = -1;
  int _manAfterFinishLayer = -1;
  MediatorSubscription<StagesOver> _stagesOver;
};

}  // namespace game
