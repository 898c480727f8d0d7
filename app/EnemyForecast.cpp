#include "EnemyForecast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/hazards/Enemy.h"
#include "game/stage/Gate.h"
#include "game/stage/LevelLoop.h"

namespace {

// A man covers the track at about this speed, and an enemy this close to his lane (its half
// size, his, and a margin) takes him.
constexpr float kManSpeed = 7;
constexpr float kEnemyClearance = 2.4f;
constexpr float kCrossingSlack = 0.35f;
constexpr float kEnemyHalfSize = 0.6f;
constexpr float kZoneInset = 0.25f;  // a spawn zone stops this short of each wall

// Where an enemy bouncing between walls at +-bound stands after moving freely to x.
float BounceBetween(float x, float bound) {
  float period = 4 * bound;
  float y = std::fmod(x + bound, period);
  if (y < 0) y += period;
  return y <= 2 * bound ? y - bound : 3 * bound - y;
}

}  // namespace

bool EnemyForecast::InTheWay(puff::Vec3 spot) {
  game::LevelLoop* loop = game::LevelLoop::Instance();
  game::Stage* stage = loop ? loop->CurrentActiveStage() : nullptr;
  game::Gate* gate = stage ? stage->MainGate() : nullptr;
  if (!gate) return false;
  float gateZ = gate->transform().position().z;
  // The spawn zone spans the track: its width tells where the walls turn an enemy back.
  float bound = 0;
  int zoneLayer = puff::LayerMask::NameToLayer("SpawnZone");
  for (puff::Transform* child : stage->transform().children())
    if (child->gameObject().layer() == zoneLayer)
      if (auto* box = child->gameObject().GetComponent<puff::BoxCollider>())
        bound = box->size().x / 2 + kZoneInset - kEnemyHalfSize;
  bool inTheWay = false;
  puff::World::Get().ForEachObjectOfType<game::Enemy>([&](game::Enemy& enemy) {
    puff::Vec3 p = enemy.transform().position();
    if (inTheWay || p.z < spot.z || p.z > gateZ) return;
    auto* body = enemy.GetComponent<puff::Rigidbody>();
    float vx = body ? body->velocity().x : 0;
    float arrival = (p.z - spot.z) / kManSpeed;
    for (float t : {arrival - kCrossingSlack, arrival, arrival + kCrossingSlack}) {
      float x = p.x + vx * std::max(t, 0.0f);
      if (bound > 0) x = BounceBetween(x, bound);
      if (std::abs(x - spot.x) < kEnemyClearance) inTheWay = true;
    }
  });
  return inTheWay;
}
