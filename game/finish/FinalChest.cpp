/*
 * Turns the finish man's first touch into one timed sequence: he stops and dances, the chest
 * opens, coins come out one by one, and the level is won. The coroutine carries the whole order,
 * and _isOpening keeps a second one from starting.
 */
#include "game/finish/FinalChest.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/finish/Diamond.h"
#include "game/finish/FinishMan.h"
#include "game/flow/GameMonitor.h"
#include "game/stage/Character.h"

namespace game {

namespace {

constexpr float kDanceSeconds = 0.75f;
constexpr float kOpenSeconds = 0.75f;
constexpr float kCoinSeconds = 0.15f;
constexpr float kWinDelaySeconds = 1;
constexpr puff::Vec3 kCoinRise{0, 5, 0};

}  // namespace

void FinalChest::Awake() { _animC = GetComponent<AnimatorController>(); }

void FinalChest::OnTriggerEnter(puff::Collider& other) {
  auto* man = other.gameObject().GetComponent<FinishMan>();
  // He can touch the volume again while he dances in it: the chest pays and wins once.
  if (!man || _isOpening) return;
  _isOpening = true;
  StartCoroutine(WinCourutine(man));
}

// With 15 coins the win comes after 0.75 + 0.75 + 15 * 0.15 + 1 = 4.75 seconds. The man is used
// only before the first wait, so the payout does not depend on him afterwards.
puff::Routine FinalChest::WinCourutine(puff::Ref<FinishMan> man) {
  if (man) {
    Character* character = man->GetComponent<Character>();
    character->StopRun();
    character->Dance();
  }
  co_await puff::Seconds(kDanceSeconds);
  _animC->Play(Animations::OpenChest);
  co_await puff::Seconds(kOpenSeconds);
  puff::World& world = puff::World::Get();
  while (_chestCoinsCount > 0) {
    puff::GameObject& coin = world.Instantiate(*_coinTemplate, transform().position() + kCoinRise);
    // Each coin is picked up the moment it is made, so it needs no man to touch it.
    coin.GetComponent<Diamond>()->PickUpWithUI();
    --_chestCoinsCount;
    co_await puff::Seconds(kCoinSeconds);
  }
  co_await puff::Seconds(kWinDelaySeconds);
  if (GameMonitor* monitor = GameMonitor::Instance()) monitor->Win();
}

PUFF_REGISTER_COMPONENT(FinalChest)

}  // namespace game
