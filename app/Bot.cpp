/*
 * Turns the state of the game into pointer events, so that the bot drives it through the same
 * input a player would. Each poll goes on with one thing: a press already held, then the menu of
 * an ended level, then a new press. A new press takes its length from the gate's hit points and
 * the men coming, and its place from the spawn zone. The spot found at the press is kept until the
 * release, where it decides whether an enemy delays letting go.
 */
#include "Bot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "EnemyForecast.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "game/flow/GameMonitor.h"
#include "game/stage/Character.h"
#include "game/stage/Gate.h"
#include "game/stage/LevelLoop.h"
#include "game/stage/TouchMansSpawner.h"

namespace {

// The hold for a man of the stage's greatest mass; PlanHold scales shorter holds down from it, to
// zero for mass 1.
constexpr float kFullHoldSeconds = 3.5f;
constexpr float kMassToSpare = 1.3f;  // hazards take some men on the way
// Added after the factor, so a weak gate gets a margin too: 10 hit points ask for 10 * 1.3 + 4 =
// 17.
constexpr float kExtraMass = 4;
constexpr double kPauseBetweenPresses = 0.7;  // lets the last man clear the spot
constexpr double kMenuShowSeconds = 1.5;
// Across the spawn zone, so that a press does not land on the man before.
constexpr std::array<float, 5> kLanes{0, -2, 2, -1, 1};
// Waiting out an enemy, the bot holds at most this much longer.
constexpr double kMaxEnemyWait = 4;
// Forward speed along z that a man must exceed for his mass to count as coming.
constexpr float kStuckSpeed = 0.5f;

// A man short of the gate and moving towards it: not one thrown past it or caught by a fan.
bool OnHisWay(const game::Character& man, const game::Gate& gate) {
  auto* body = man.GetComponent<puff::Rigidbody>();
  return man.transform().position().z < gate.transform().position().z && body &&
         body->velocity().z > kStuckSpeed;
}

}  // namespace

void Bot::Poll(double unscaledTime, std::vector<puff::InputEvent>& out) {
  FollowLevel();
  if (_holding) {
    if (unscaledTime < _releaseAt) return;
    // The enemy is looked for only once the planned hold is over, and past the longest wait the
    // man is let go whatever is in the way.
    if (unscaledTime < _releaseAt + kMaxEnemyWait && EnemyInTheWay()) return;
    out.push_back({puff::InputEvent::Type::PointerUp, puff::Input::mousePosition()});
    _holding = false;
    _nextPressAt = unscaledTime + kPauseBetweenPresses;
    return;
  }
  // Comes after the held press, so a press still down when the level ends is released before a
  // menu button is pressed.
  if (PressMenuButton(unscaledTime, out)) return;
  if (unscaledTime < _nextPressAt) return;
  float hold = PlanHold();
  puff::Vec2 screen;
  // The hold is tested first because SpawnPoint relies on PlanHold having found a level loop and
  // an active stage.
  if (hold < 0 || !SpawnPoint(screen, _spot)) return;
  out.push_back({puff::InputEvent::Type::PointerDown, screen});
  _holding = true;
  _releaseAt = unscaledTime + hold;
  ++_presses;
}

void Bot::FollowLevel() {
  game::LevelLoop* loop = game::LevelLoop::Instance();
  // The same loop keeps its press count; a new one starts again from the first lane.
  if (loop == _level.TryGet()) return;
  _level = loop;
  _presses = 0;
}

bool Bot::PressMenuButton(double unscaledTime, std::vector<puff::InputEvent>& out) {
  game::GameMonitor* monitor = game::GameMonitor::Instance();
  // The release follows one poll after the press, whatever the monitor says by then.
  if (_menuPressed) {
    out.push_back({puff::InputEvent::Type::PointerUp, puff::Input::mousePosition()});
    _menuPressed = false;
    return true;
  }
  if (!monitor || !monitor->IsGameEnded()) {
    _menuPressAt = -1;
    return false;
  }
  if (_menuPressAt < 0) _menuPressAt = unscaledTime + kMenuShowSeconds;
  if (unscaledTime < _menuPressAt) return true;
  const char* name = monitor->IsGameWinned() ? "NextLevelButton" : "RetryButton";
  puff::Button* button = puff::UiInput::FindButton(name);
  auto* rect = button ? button->GetComponent<puff::RectTransform>() : nullptr;
  // No button to be found yet: the bot stays busy with the menu and looks again on the next poll.
  if (!rect) return true;
  out.push_back({puff::InputEvent::Type::PointerDown, rect->ScreenRect().center()});
  _menuPressed = true;
  _menuPressAt = unscaledTime + kMenuShowSeconds;  // again, should the press go astray
  return true;
}

float Bot::PlanHold() const {
  game::GameMonitor* monitor = game::GameMonitor::Instance();
  game::LevelLoop* loop = game::LevelLoop::Instance();
  if (!loop || (monitor && monitor->IsGameEnded())) return -1;
  auto* spawner = puff::World::Get().FindObjectOfType<game::TouchMansSpawner>();
  game::Stage* stage = loop->CurrentActiveStage();
  if (!spawner || !stage || !game::TouchMansSpawner::Interactable() || spawner->MaxTouches() <= 0)
    return -1;
  game::Gate* gate = stage->MainGate();
  if (!gate) return -1;
  float coming = 0;
  puff::World::Get().ForEachObjectOfType<game::Character>([&](game::Character& man) {
    if (!man.IsFinishMan() && !man.IsPushing() && OnHisWay(man, *gate)) coming += man.CurrentMass();
  });
  // For 20 hit points with a mass of 10 on its way: 20 * 1.3 + 4 - 10 = 20. With a greatest mass
  // of 39 that gives (20 - 1) / 38 = 0.5, half the full hold, or 1.75 seconds.
  float needed = gate->TargetGateHp() * kMassToSpare + kExtraMass - coming;
  if (needed <= 0) return -1;
  float maxMass = stage->Settings().maxManMass;
  float mass = std::min(needed, maxMass);
  // The clamp turns a need below mass 1 into a hold of zero, since a negative value would mean no
  // press.
  return std::clamp((mass - 1) / (maxMass - 1), 0.0f, 1.0f) * kFullHoldSeconds;
}

bool Bot::SpawnPoint(puff::Vec2& screen, puff::Vec3& spot) const {
  game::Stage* stage = game::LevelLoop::Instance()->CurrentActiveStage();
  puff::Camera* camera = puff::Camera::main();
  int zoneLayer = puff::LayerMask::NameToLayer("SpawnZone");
  if (!camera) return false;
  for (puff::Transform* child : stage->transform().children()) {
    if (child->gameObject().layer() != zoneLayer) continue;
    // Presses 0 to 4 shift the spot by 0, -2, 2, -1 and 1, and press 5 is back at 0.
    spot = child->position() + puff::Vec3{kLanes[_presses % kLanes.size()], 0, 0};
    puff::Vec3 p = camera->WorldToScreenPoint(spot);
    screen = {p.x, p.y};
    return p.z > 0;
  }
  return false;
}

bool Bot::EnemyInTheWay() const { return EnemyForecast::InTheWay(_spot); }
