/*
 * Switches the level from the crowd's run to the finish man's. When the stages are over the
 * blocking plane is hidden; the first man through the trigger then sets the gates' hit points,
 * tells the level loop, and sends the remaining men towards the finish man. Their number and total
 * mass are handed to him, and he decides when to run on.
 */
#include "game/finish/Finish.h"

#include "engine/core/Contract.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/finish/FinishMan.h"
#include "game/stage/Character.h"
#include "game/stage/Gate.h"
#include "game/stage/LevelLoop.h"
#include "game/util/Saturating.h"

namespace game {

namespace {

constexpr float kFirstGateHpBelowLastStage = 22;
constexpr float kGatherDistance = 100;
constexpr float kFinishRunSpeedFactor = 1.35f;

}  // namespace

void Finish::Awake() {
  _manLayer = puff::LayerMask::NameToLayer("Man");
  _manAfterFinishLayer = puff::LayerMask::NameToLayer("ManAfterFinish");
  _stagesOver = MediatorSubscription<StagesOver>({*this, &Finish::OnStagesOver});
}

void Finish::Init() {
  puff::Require(_blockPlane, *this, "a _blockPlane, which it hides as the finish comes into play",
                "Set _blockPlane to the finish's blocking plane")
      .SetActive(false);
}

// Gates get rising hit points in the order the child search returns them, inactive ones included.
// With a last stage of 100 and a step of 15 they get 78, 93, 108 and so on.
void Finish::SetupFinishGatesHp(float lastStageHp) {
  float hp = lastStageHp - kFirstGateHpBelowLastStage;
  puff::PooledVector<Gate*> gates;
  gameObject().GetComponentsInChildren(gates, true);
  for (Gate* gate : gates) {
    gate->Init(hp);
    hp += _finishGatesLockStepHp;
  }
}

void Finish::OnTriggerEnter(puff::Collider& other) {
  // The men behind the first one cross the same trigger; the flag keeps them from gathering the
  // crowd again.
  if (other.gameObject().layer() != _manLayer || _isFinished) return;
  _isFinished = true;
  LevelLoop& loop = puff::Require(LevelLoop::Instance(), *this, "a LevelLoop in the level",
                                  "Add a LevelLoop object to the level");
  game::FinishMan& finishMan = puff::Require(FinishMan(), *this, "its _finishMan",
                                             "Set _finishMan to the level's finish man");
  SetupFinishGatesHp(loop.LastStageHp());
  loop.OnFinishEneter(finishMan.transform(), OffsetZ());
  GatherMen();
}

void Finish::GatherMen() {
  puff::World& world = puff::World::Get();
  puff::Vec3 target = _finishMan->transform().position();
  _allMans.clear();
  world.ForEachObjectOfType<Character>([&](Character& man) {
    // Men 100 units away or farther are removed and add no mass. The finish man is at distance 0
    // from himself, so he stays, but he is left out of the list and the sum.
    if (puff::Distance(man.transform().position(), target) >= kGatherDistance)
      world.Destroy(man.gameObject());
    else if (!man.IsFinishMan())
      _allMans.emplace_back(&man);
  });
  float sum = 0;
  for (const auto& man : _allMans) {
    puff::Transform& t = man->transform();
    // FinishMan counts only men on this layer as still on their way, so the change must come
    // before his wait starts.
    man->gameObject().SetLayer(_manAfterFinishLayer);
    // Aiming at the man's own height turns him without tilting him up or down.
    t.LookAt({target.x, t.position().y, target.z});
    sum = Saturating::Sum(sum, man->CurrentMass());
  }
  Character::SetRunSpeed(Character::RunSpeed() * kFinishRunSpeedFactor);
  _finishMan->SetupFinishMan(static_cast<int>(_allMans.size()), sum);
}

PUFF_REGISTER_COMPONENT(Finish)

}  // namespace game
