// A crowd of men driven into a gate, as in the game: N capsule men on a floor 12 wide between
// two walls, each pushed every fixed step by an acceleration along +z with his speed bounded to
// [2, 25], piling up against a static gate.
//
// Per fixed step it reports the engine's whole step (FixedUpdate dispatch, physics step, pose
// write-back, contact diff and callbacks) as `step_ms`, the part of it spent inside Bullet's own
// simulation of the same world as `bullet_ms`, their ratio as `ratio`, and, after the run, how
// many men got past the gate or out between the walls as `escaped`.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/internal/WorldInternal.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace puff;

constexpr float kHalfWidth = 6;
constexpr float kGateZ = 0;  // the gate's front face
constexpr float kGateDepth = 4;
constexpr float kWallHeight = 12;
constexpr float kWallThickness = 4;
constexpr int kSteps = 400;  // 8 s: the last rows of the largest crowd reach the pile

// The man's drive: the acceleration asked for the next step, then the speed bounded.
class CrowdMan : public Component {
 public:
  void Awake() override { _body = GetComponent<Rigidbody>(); }
  void FixedUpdate() override {
    _body->AddForce(transform().forward() * 16.5f, ForceMode::Acceleration);
    Vec3 v = _body->velocity();
    float speed = v.Length();
    _body->SetVelocity(speed > 0.00001f ? v / speed * std::clamp(speed, 2.0f, 25.0f) : Vec3{});
  }
  // The game's men react to every contact; a cheap handler keeps that cost in the step.
  void OnCollisionEnter(const Collision& c) override { _contacts += c.contactCount(); }

 private:
  Rigidbody* _body = nullptr;
  int _contacts = 0;
};

void StaticBox(World& world, const char* name, Vec3 centre, Vec3 size) {
  GameObject& o = world.CreateObject(name);
  o.transform().SetPosition(centre);
  o.AddComponent<BoxCollider>().SetSize(size);
}

void BuildStage(World& world, int men) {
  constexpr float kLength = 260;
  StaticBox(world, "floor", {0, -1, kGateZ - kLength / 2 + kGateDepth},
            {2 * kHalfWidth + 2 * kWallThickness, 2, kLength});
  for (float side : {-1.0f, 1.0f})
    StaticBox(world, "wall",
              {side * (kHalfWidth + kWallThickness / 2), kWallHeight / 2,
               kGateZ - kLength / 2 + kGateDepth},
              {kWallThickness, kWallHeight, kLength});
  StaticBox(world, "gate", {0, kWallHeight / 2, kGateZ + kGateDepth / 2},
            {2 * kHalfWidth, kWallHeight, kGateDepth});
  constexpr int kPerRow = 10;
  for (int i = 0; i < men; ++i) {
    GameObject& man = world.CreateObject("man");
    float x = -kHalfWidth + 1.05f + static_cast<float>(i % kPerRow) * 1.1f;
    float z = kGateZ - 3 - static_cast<float>(i / kPerRow) * 1.2f;
    man.transform().SetPosition({x, 1.01f, z});
    auto& capsule = man.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2);
    auto& body = man.AddComponent<Rigidbody>();
    body.SetFreezeRotation(true);
    body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    man.AddComponent<CrowdMan>();
  }
}

int CountEscaped(World& world) {
  int escaped = 0;
  for (CrowdMan* man : world.FindObjectsOfType<CrowdMan>()) {
    Vec3 p = man->transform().position();
    if (p.z > kGateZ || std::abs(p.x) > kHalfWidth || p.y < -1) ++escaped;
  }
  return escaped;
}

void BM_Crowd(benchmark::State& state) {
  auto scratch =
      std::filesystem::temp_directory_path() / ("puff-crowd-" + std::to_string(::getpid()));
  {
    Engine engine({.assetsDir = scratch / "assets", .dataDir = scratch / "data"});
    World& world = engine.world();
    BuildStage(world, static_cast<int>(state.range(0)));
    PhysicsWorld& physics = engine.Installed<PhysicsWorld>();
    double stepSeconds = 0, bulletSeconds = 0;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      detail::WorldInternal::CallFixedUpdate(world);
      physics.FixedStep(Time::kFixedDeltaTime);
      physics.AfterFixedStep();
      stepSeconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      bulletSeconds += physics.lastSimulationSeconds();
    }
    double steps = static_cast<double>(state.iterations());
    state.counters["step_ms"] = stepSeconds / steps * 1e3;
    state.counters["bullet_ms"] = bulletSeconds / steps * 1e3;
    state.counters["ratio"] = stepSeconds / bulletSeconds;
    state.counters["escaped"] = CountEscaped(world);
  }
  std::filesystem::remove_all(scratch);
}

BENCHMARK(BM_Crowd)->Arg(100)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(kSteps)->Unit(
    benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
