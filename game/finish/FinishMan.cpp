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
constexpr float kRunDelaySeconds = 1.85f;
// A gathered man this far below the finish man has fallen off the track.
constexpr float kFallenDepth = 5;
// A running gathered man who has come no closer for this long is stuck (knocked aside against
// a wall, say) and will never arrive.
constexpr float kStuckSeconds = 3;
constexpr float kProgress = 0.05f;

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
  if (!man.GetComponent<Character>() || man.isDestroyed()) return;
  Character::SetupManParameters(std::numeric_limits<float>::infinity(), _maxScaleFactor,
                                _runSpeed);
  if (!_startScling) StartScaling();
  StartCoroutine(RunToFinish());
  puff::World::Get().Destroy(man);
  --_countOfMansOnFinish;
}

void FinishMan::StartScaling() {
  std::ostringstream sum;
  sum << _summMassOfFinishedMans;
  puff::Log::Message(sum.str());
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
  for (Character* man : puff::World::Get().FindObjectsOfType<Character>())
    if (!man->IsFinishMan() && man->gameObject().layer() == _manAfterFinishLayer &&
        man->transform().position().y > fallen && StillApproaching(*man))
      ++onTheirWay;
  return std::min(_countOfMansOnFinish, onTheirWay);
}

bool FinishMan::StillApproaching(Character& man) {
  float distance = puff::Distance(man.transform().position(), transform().position());
  float now = puff::Time::time();
  auto it = std::find_if(_approaches.begin(), _approaches.end(),
                         [&](const Approach& a) { return a.man == &man; });
  if (it == _approaches.end()) {
    _approaches.push_back({puff::Ref<Character>(&man), distance, now});
    return true;
  }
  // A man not yet running (still under the finger) will come when let go: no clock for him.
  if (distance < it->closest - kProgress || !man.IsRunning()) {
    it->closest = distance;
    it->since = now;
  }
  return now - it->since < kStuckSeconds;
}

puff::Routine FinishMan::RunToFinish() {
  while (MansStillOnTheirWay() > 0) co_await puff::NextFrame();
  co_await puff::Seconds(kRunDelaySeconds);
  GetComponent<puff::Collider>()->SetIsTrigger(false);
  _character->Run();
}

PUFF_REGISTER_COMPONENT(FinishMan)

}  // namespace game
