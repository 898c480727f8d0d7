/*
 * Collects the gathered men and then sends the finish man off alone. SetupFinishMan must give the
 * head count and total mass before the first man arrives, since growth and waiting both use them.
 * Each arrival removes a man and lowers the count, and the first one also starts the growth. A
 * coroutine checks every frame who is still coming, then makes him solid and lets him run.
 */
#include "game/finish/FinishMan.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/stage/Character.h"
#include "game/util/Saturating.h"

namespace game {

namespace {

constexpr float kGrowSeconds = 1;
// Longer than the growth, which starts with the first arrival, so he has his full size before he
// runs.
constexpr float kRunDelaySeconds = 1.85f;
// A gathered man this far below the finish man has fallen off the track.
constexpr float kFallenDepth = 5;

}  // namespace

void FinishMan::Awake() {
  _character = GetComponent<Character>();
  _startScale = transform().localScale();
  _manAfterFinishLayer = puff::LayerMask::NameToLayer("ManAfterFinish");
}

void FinishMan::SetupFinishMan(int countMansOnFinish, float summMassOfFinishedMans) {
  _countOfMansOnFinish = countMansOnFinish;
  _summMassOfFinishedMans = summMassOfFinishedMans;
  // Also waits for nobody: when no gathered man can arrive, he still sets off.
  StartCoroutine(RunToFinish());
}

void FinishMan::OnTriggerEnter(puff::Collider& other) {
  puff::GameObject& man = other.gameObject();
  // A man already destroyed by an earlier contact must not lower the count a second time.
  if (!man.GetComponent<Character>() || man.isDestroyed()) return;
  Character::SetupManParameters(std::numeric_limits<float>::infinity(), _maxScaleFactor,
                                _runSpeed);
  // The first arrival starts growth towards the whole sum, not just that man's share, so it must
  // start only once.
  if (!_startScling) StartScaling();
  StartCoroutine(RunToFinish());
  puff::World::Get().Destroy(man);
  --_countOfMansOnFinish;
}

void FinishMan::StartScaling() {
  std::ostringstream sum;
  sum << _summMassOfFinishedMans;
  puff::Log::Message(sum.str());
  // Mass and size follow the same value. With a sum of 20 and a scale factor of 2, a mass of 10
  // gives t = 0.5 and 1.5 times the starting size. The link ties the tween to this object, which
  // the callback uses.
  puff::Tween::Float(_currentMass, _summMassOfFinishedMans, kGrowSeconds,
                     [this](float v) {
                       _character->SetCurrentMass(v);
                       float t = Saturating::Fraction(v / _summMassOfFinishedMans);
                       transform().SetLocalScale(
                           _startScale + (_startScale * _maxScaleFactor - _startScale) * t);
                     })
      .SetLink(gameObject());
  _startScling = true;
}

// Men who die, fall off or get stuck on their way never arrive; they must not hold him back.
int FinishMan::MansStillOnTheirWay() {
  float fallen = transform().position().y - kFallenDepth;
  int onTheirWay = 0;
  puff::World::Get().ForEachObjectOfType<Character>([&](Character& man) {
    if (!man.IsFinishMan() && man.gameObject().layer() == _manAfterFinishLayer &&
        man.transform().position().y > fallen &&
        _approaches.StillApproaching(man, transform().position(), puff::Time::timeAsDouble()))
      ++onTheirWay;
  });
  // The smaller number counts: with 5 men expected but only 3 still approaching he waits for 3,
  // and with none expected he waits for nobody.
  return std::min(_countOfMansOnFinish, onTheirWay);
}

puff::Routine FinishMan::RunToFinish() {
  while (MansStillOnTheirWay() > 0) co_await puff::NextFrame();
  co_await puff::Seconds(kRunDelaySeconds);
  // As a solid collider he can bump into what stands in his way instead of passing through it.
  GetComponent<puff::Collider>()->SetIsTrigger(false);
  _character->Run();
}

PUFF_REGISTER_COMPONENT(FinishMan)

}  // namespace game
