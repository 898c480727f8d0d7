/*
 * Takes the mass of pushing men off a gate's strength and settles what follows. Push lowers
 * _targetGateHp at once, while a tween brings _gateHp, the value shown, down to it. When a
 * countdown ends, OnPushCounted opens the gate, lets a finish man end the level, or looks for a
 * loss. OpenGate scatters the cells, sets the men running and, on a main gate, moves the level on.
 * Lose and the finish man's win wait a second before they tell GameMonitor.
 */
#include "game/stage/Gate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Contract.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameMonitor.h"
#include "game/stage/Character.h"
#include "game/stage/LevelLoop.h"
#include "game/stage/TouchMansSpawner.h"
#include "game/util/Saturating.h"

namespace game {

using puff::Vec3;

namespace {

constexpr float kCountDownSeconds = 1.35f;
constexpr float kMinCellImpulse = 6;
constexpr float kMaxCellImpulse = 25;
constexpr float kCellHoldSeconds = 1;
constexpr float kCellShrinkSeconds = 2;

}  // namespace

// Sets both strengths, so it has to come before the first Push, which subtracts from the target.
void Gate::Init(float hp) {
  _gateHp = hp;
  UpdateHpText();
  _targetGateHp = _gateHp;
}

void Gate::UpdateHpText() {
  // Rounded up, so a gate with 0.2 left shows 1 and not 0 while it still holds.
  if (_gateHpText) _gateHpText->SetText(std::to_string(Saturating::ToInt(std::ceil(_gateHp))));
}

void Gate::Push(float mass, Character& man) {
  puff::Ref<Character> pusher(&man);
  _pushingMans.push_back(pusher);
  // An endless man on an endless gate (NaN) breaks it.
  float left = _targetGateHp - mass;
  // A comparison with NaN is false, which sends that case to 0 as well. From a strength of 30,
  // masses of 20 and 15 leave 10 and then 0.
  _targetGateHp = left > 0 ? left : 0;
  puff::Tween::Float(_gateHp, _targetGateHp, kCountDownSeconds,
                     [this](float v) {
                       _gateHp = v;
                       UpdateHpText();
                     })
      .SetLink(gameObject())
      .OnComplete([this, pusher] { OnPushCounted(pusher); });
}

void Gate::OnPushCounted(const puff::Ref<Character>& man) {
  if (_gateHp <= 0) StartCoroutine(OpenGate());
  // A finish man whom the gate withstands wins the level; the return keeps him out of the loss
  // check below.
  if (man && man->IsFinishMan() && _gateHp > 0) {
    StartCoroutine(WinAfterFinishManCanNotPushGate(&man->gameObject()));
    return;
  }
  auto* spawner = puff::World::Get().FindObjectOfType<TouchMansSpawner>();
  // A loss needs a gate that holds, no touches left and no ordinary man still on his way, since
  // such a man could yet add his mass.
  if (_gateHp > 0 && spawner && spawner->MaxTouches() <= 0 && EveryManPushes())
    StartCoroutine(Lose());
}

// Finish men are left out; with no other man in the world the answer is true.
bool Gate::EveryManPushes() const {
  bool every = true;
  puff::World::Get().ForEachObjectOfType<Character>([&](Character& man) {
    if (!man.IsFinishMan() && !man.IsPushing()) every = false;
  });
  return every;
}

puff::Routine Gate::OpenGate() {
  puff::World& world = puff::World::Get();
  for (const auto& cell : _cells) {
    if (!cell) continue;
    cell->SetActive(true);
    // Cells leave the root before it is hidden and later destroyed, or they would go with it.
    cell->transform().SetParent(nullptr, true);
    if (auto* body = cell->GetComponent<puff::Rigidbody>())
      body->AddForce(Vec3::Forward() * puff::Random::Range(kMinCellImpulse, kMaxCellImpulse),
                     puff::ForceMode::Impulse);
  }
  puff::GameObject& root =
      puff::Require(transform().parent(), *this, "a parent object, the root hidden once it breaks",
                    "Place the gate under a root object of its own")
          .gameObject();
  root.SetActive(false);
  for (const auto& cell : _cells) {
    if (!cell) continue;
    puff::Ref<puff::GameObject> piece = cell;
    // Scaling a cell to the scale it already has changes nothing to see: it serves as a wait of 1
    // s before the 2 s shrink, after which the piece is destroyed.
    puff::Tween::Scale(*cell, cell->transform().localScale(), kCellHoldSeconds)
        .SetLink(*cell)
        .OnComplete([piece] {
          puff::Tween::Scale(*piece, Vec3{}, kCellShrinkSeconds)
              .SetLink(*piece)
              .OnComplete([piece] { puff::World::Get().Destroy(*piece); });
        });
  }
  for (const auto& man : _pushingMans)
    if (man) man->Run();
  if (_isGateMain)
    puff::Require(LevelLoop::Instance(), *this, "a LevelLoop in the level, being a main gate",
                  "Add a LevelLoop object to the level, or clear the gate's _isGateMain")
        .GoToNextStage();
  // Left to the end, since the gate itself lies under the root and the steps above use its
  // members.
  world.Destroy(root);
  co_await puff::NextFrame();
}

puff::Routine Gate::Lose() {
  puff::Log::Message("lose");
  co_await puff::Seconds(1);
  // A push still counting down can break the gate a moment after the second is up.
  GameMonitor* monitor = GameMonitor::Instance();
  if (monitor && _targetGateHp > 0) monitor->Fail();
}

// Takes a Ref because the man may be gone by the time the second is up; the win is reported either
// way.
puff::Routine Gate::WinAfterFinishManCanNotPushGate(puff::Ref<puff::GameObject> finishman) {
  puff::Log::Message("win1");
  co_await puff::Seconds(1);
  if (finishman) puff::World::Get().Destroy(*finishman);
  if (GameMonitor* monitor = GameMonitor::Instance()) monitor->Win();
}

void Gate::Update() {
  // A developer's shortcut through a level.
  if (puff::ProjectSettings::Get().debug && puff::Input::GetKeyDown(puff::Key::B))
    StartCoroutine(OpenGate());
}

PUFF_REGISTER_COMPONENT(Gate)

}  // namespace game
