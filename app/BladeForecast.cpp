#include "BladeForecast.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/hazards/KunaiCannon.h"
#include "game/stage/Gate.h"
#include "game/stage/LevelLoop.h"

namespace {

// A man is driven at three times his run speed and slowed by his body's drag (2 per second),
// starting at the least speed men run at.
constexpr float kDrive = 3;
constexpr float kDrag = 2;
constexpr float kStartSpeed = 2;
// A blade (mass 0.2) flies at five times its cannon's shot force.
constexpr float kBladeSpeedPerForce = 5;
// How near in time a blade's passing and a man's may come: half his depth and the blade's, over
// his speed, and the forecast's own error.
constexpr float kBladeSlack = 0.3f;
constexpr int kShotsAhead = 4;

}  // namespace

float BladeForecast::SecondsToRun(float distance, float runSpeed) {
  const float step = puff::Time::kFixedDeltaTime;
  const float kept = 1 - kDrag * step;
  float speed = kStartSpeed, covered = 0, seconds = 0;
  while (covered < distance && seconds < 10) {
    speed = (speed + kDrive * runSpeed * step) * kept;
    covered += speed * step;
    seconds += step;
  }
  return seconds;
}

bool BladeForecast::InTheWay(puff::Vec3 spot, float runSpeed) {
  game::LevelLoop* loop = game::LevelLoop::Instance();
  game::Stage* stage = loop ? loop->CurrentActiveStage() : nullptr;
  game::Gate* gate = stage ? stage->MainGate() : nullptr;
  if (!gate) return false;
  float gateZ = gate->transform().position().z;
  bool inTheWay = false;
  puff::World::Get().ForEachObjectOfType<game::KunaiCannon>([&](game::KunaiCannon& cannon) {
    puff::Vec3 p = cannon.transform().position();
    float across = std::abs(cannon.transform().up().x) * cannon.ShotForce() * kBladeSpeedPerForce;
    if (inTheWay || p.z < spot.z || p.z > gateZ || across <= 0) return;
    float arrival = SecondsToRun(p.z - spot.z, runSpeed);
    float toLane = std::abs(spot.x - p.x) / across;
    // From the blade last shot, which may still be on its way.
    for (int shot = -1; shot < kShotsAhead; ++shot) {
      float passes = cannon.SecondsToNextShot() + shot * cannon.PauseBetweenShots() + toLane;
      if (std::abs(passes - arrival) < kBladeSlack) inTheWay = true;
    }
  });
  return inTheWay;
}
