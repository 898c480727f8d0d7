/*
 * Plays the game through pointer events, one press and one release at a time. Between presses,
 * Poll asks PlanHold how long the next man is worth holding, lets a reaction delay run and has
 * AimPoint choose the spot. While a press is down, HazardAhead looks from that same spot and may
 * bring the release forward or put it off. All draws come from one generator, so the order in
 * which they are made is part of what a seed repeats.
 */
#include "SimulatedPlayer.h"

#include <algorithm>

#include "BladeForecast.h"
#include "EnemyForecast.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/flow/GameMonitor.h"
#include "game/stage/Character.h"
#include "game/stage/Gate.h"
#include "game/stage/LevelLoop.h"
#include "game/stage/TouchMansSpawner.h"

namespace {

constexpr float kFullHoldSeconds = 3.5f;
constexpr float kExtraMass = 4;
constexpr float kShortestHold = 0.02f;
constexpr double kPauseBetweenPresses = 0.7;  // lets the last man clear the spot
constexpr double kMaxHazardWait = 4;
constexpr float kLaneHalfWidth = 2;  // presses spread over the middle of the spawn zone
constexpr float kStuckSpeed = 0.5f;

game::Stage* ActiveStage() {
  game::LevelLoop* loop = game::LevelLoop::Instance();
  return loop ? loop->CurrentActiveStage() : nullptr;
}

const puff::Transform* SpawnZone(const game::Stage& stage) {
  int zoneLayer = puff::LayerMask::NameToLayer("SpawnZone");
  for (const puff::Transform* child : stage.transform().children())
    if (child->gameObject().layer() == zoneLayer) return child;
  return nullptr;
}

// A man short of the gate and moving towards it.
bool OnHisWay(const game::Character& man, const game::Gate& gate) {
  auto* body = man.GetComponent<puff::Rigidbody>();
  return man.transform().position().z < gate.transform().position().z && body &&
         body->velocity().z > kStuckSpeed;
}

}  // namespace

float SimulatedPlayer::Uniform(float from, float to) {
  return std::uniform_real_distribution<float>(from, to)(_random);
}

float SimulatedPlayer::Normal(float spread) {
  // A zero spread takes no draw, since std::normal_distribution requires a spread above zero.
  return spread > 0 ? std::normal_distribution<float>(0, spread)(_random) : 0;
}

void SimulatedPlayer::Poll(double unscaledTime, std::vector<puff::InputEvent>& out) {
  if (_holding) {
    bool letGo = unscaledTime >= _releaseAt;
    // Impatience is drawn once per press, on the first poll that sees a hazard; a draw on every
    // poll would add up to a far higher chance.
    if (!_impatientChecked && _skill.impatience > 0 && HazardAhead()) {
      _impatientChecked = true;
      letGo = letGo || Uniform(0, 1) < _skill.impatience;
    }
    // Waiting overrides an impatient release too, but only until four seconds after the planned
    // one, so a hazard that stays cannot keep the press down for good.
    if (letGo && _skill.waitsOutHazards && unscaledTime < _releaseAt + kMaxHazardWait &&
        HazardAhead())
      letGo = false;
    if (!letGo) return;
    out.push_back({puff::InputEvent::Type::PointerUp, puff::Input::mousePosition()});
    _holding = false;
    _nextPressAt = unscaledTime + kPauseBetweenPresses;
    return;
  }
  if (unscaledTime < _nextPressAt) return;
  // Planned anew on each poll: the hold that counts is the one from the poll that presses, not
  // from when the delay began.
  float hold = PlanHold();
  if (hold < 0) {
    _pressAt = -1;
    return;
  }
  // The delay is drawn once and kept; a plan that turns negative meanwhile clears it, and the next
  // chance draws another.
  if (_pressAt < 0) _pressAt = unscaledTime + Uniform(_skill.reactionMin, _skill.reactionMax);
  if (unscaledTime < _pressAt) return;
  puff::Vec2 screen;
  // When aiming fails _pressAt stays in the past, so the next poll tries a new point without a
  // second delay.
  if (!AimPoint(screen)) return;
  out.push_back({puff::InputEvent::Type::PointerDown, screen});
  _holding = true;
  _impatientChecked = false;
  _releaseAt = unscaledTime + hold;
  _pressAt = -1;
  ++_presses;
}

bool SimulatedPlayer::HazardAhead() const {
  game::Stage* stage = ActiveStage();
  return stage && (EnemyForecast::InTheWay(_spot) ||
                   BladeForecast::InTheWay(_spot, stage->Settings()._manRunSpeed));
}

float SimulatedPlayer::PlanHold() {
  game::GameMonitor* monitor = game::GameMonitor::Instance();
  auto* spawner = puff::World::Get().FindObjectOfType<game::TouchMansSpawner>();
  game::Stage* stage = ActiveStage();
  if ((monitor && monitor->IsGameEnded()) || !spawner || !stage ||
      !game::TouchMansSpawner::Interactable() || spawner->MaxTouches() <= 0)
    return -1;
  game::Gate* gate = stage->MainGate();
  if (!gate) return -1;
  if (!_skill.plansHolds) return Uniform(kShortestHold, _skill.tapSeconds);
  float coming = 0;
  puff::World::Get().ForEachObjectOfType<game::Character>([&](game::Character& man) {
    if (!man.IsFinishMan() && !man.IsPushing() && OnHisWay(man, *gate))
      coming += man.CurrentMass();
  });
  // With 20 hit points left, massToSpare 1.05 and nobody coming, 20 * 1.05 + 4 = 25. If maxManMass
  // were 41, the share would be 24 / 40 = 0.6 and the hold 2.1 s before noise.
  float needed = gate->TargetGateHp() * _skill.massToSpare + kExtraMass - coming;
  if (needed <= 0) return -1;
  float maxMass = stage->Settings().maxManMass;
  float share = std::clamp((std::min(needed, maxMass) - 1) / (maxMass - 1), 0.0f, 1.0f);
  return std::max(kShortestHold, share * kFullHoldSeconds * (1 + Normal(_skill.holdNoise)));
}

bool SimulatedPlayer::AimPoint(puff::Vec2& screen) {
  game::Stage* stage = ActiveStage();
  const puff::Transform* zone = stage ? SpawnZone(*stage) : nullptr;
  puff::Camera* camera = puff::Camera::main();
  if (!zone || !camera) return false;
  // The lanes take turns, so that a press does not land on the man before.
  float lane = kLaneHalfWidth * static_cast<float>(_presses % 3 - 1);
  // Successive presses aim at -2, 0 and 2 across the zone, then start over. HazardAhead reads this
  // spot until the next aim.
  _spot = zone->position() + puff::Vec3{lane + Normal(_skill.aimError), 0, Normal(_skill.aimError)};
  puff::Vec3 p = camera->WorldToScreenPoint(_spot);
  screen = {p.x, p.y};
  return p.z > 0;
}
