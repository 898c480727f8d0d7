#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "support/PhysicsTestObjects.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

// A man's run: accelerate along forward, keep the speed within bounds.
class Runner : public Component {
 public:
  void FixedUpdate() override {
    auto* body = GetComponent<Rigidbody>();
    body->AddForce(transform().forward() * 16.5f, ForceMode::Acceleration);
    Vec3 v = body->velocity();
    float speed = v.Length();
    body->SetVelocity(speed > 0.00001f ? v / speed * std::clamp(speed, 2.0f, 25.0f) : Vec3{});
  }
};

// Stops the first runner it meets and knocks the gate cell with an impulse.
class Gate : public Component {
 public:
  void OnCollisionEnter(const Collision& c) override {
    if (c.rigidbody && !c.rigidbody->isKinematic()) c.rigidbody->SetIsKinematic(true);
    if (auto* cell = World::Get().Find("cell"))
      cell->GetComponent<Rigidbody>()->AddForce({0, 2, Random::Range(6.0f, 25.0f)},
                                                ForceMode::Impulse);
  }
};

struct Outcome {
  std::vector<float> numbers;  // every body's position and rotation
  std::vector<std::string> events;
};

// A gate, a cell behind it and a crowd of runners placed by the random stream.
void BuildRush(World& w, std::vector<std::string>& events) {
  test::Floor(w);
  test::StaticBox(w, "gate", {0, 1, 8}, {6, 2, 1}).AddComponent<Gate>();
  test::Ball(w, "cell", {0, 3, 8.75f}, 3);
  for (int i = 0; i < 24; ++i) {
    GameObject& man = w.CreateObject("man" + std::to_string(i));
    man.transform().SetPosition({Random::Range(-2.5f, 2.5f), 1.05f, Random::Range(-8.0f, 0.0f)});
    man.AddComponent<CapsuleCollider>();
    man.AddComponent<Rigidbody>().SetFreezeRotation(true);
    man.AddComponent<Runner>();
    man.AddComponent<test::EventLog>(events);
  }
}

// 150 frames: 125 fixed steps, after which the steps fall on the same frames again.
constexpr int kFrames = 150;

Outcome Measure(World& w, Outcome out) {
  for (Rigidbody* b : w.FindObjectsOfType<Rigidbody>()) {
    Vec3 p = b->transform().position();
    Quat q = b->transform().rotation();
    out.numbers.insert(out.numbers.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

bool SameBits(const Outcome& a, const Outcome& b) {
  return a.numbers.size() == b.numbers.size() &&
         std::memcmp(a.numbers.data(), b.numbers.data(), a.numbers.size() * sizeof(float)) == 0 &&
         a.events == b.events;
}

Outcome RunScene() {
  test::TestEngine env;
  Outcome out;
  BuildRush(env.world(), out.events);
  env.Frames(kFrames);
  return Measure(env.world(), std::move(out));
}

TEST(DeterminismTest, SameSceneAndSeedGiveTheSamePositionsBitForBit) {
  Outcome first = RunScene();
  Outcome second = RunScene();
  EXPECT_TRUE(SameBits(first, second));
  EXPECT_GT(first.events.size(), 24u);  // the scene did play: men met the gate and each other
}

// A scene that comes in has its colliders taken into Bullet at the end of its load frame rather
// than by its first step; Bullet must see the same history either way.
TEST(DeterminismTest, BodiesTakenInAtALoadFramesEndPlayAsThoseTakenInByTheFirstStep) {
  Outcome byFirstStep = RunScene();
  test::TestEngine env;
  env.WriteAsset("scenes/Empty.json", R"({"objects": []})");
  Outcome byLoadFrame;
  BuildRush(env.world(), byLoadFrame.events);
  env.world().LoadSceneAsync("Empty", LoadSceneMode::Additive);
  env.Frames(kFrames);
  EXPECT_TRUE(SameBits(byFirstStep, Measure(env.world(), std::move(byLoadFrame))));
}

// Bullet keeps the history of bodies gone (their ids, its tree, the order of its arrays), which
// orders the contacts it solves: a world emptied of an earlier game must play the next one as a
// fresh world would.
TEST(DeterminismTest, AScenePlaysAfterAnotherAsInAFreshWorld) {
  Outcome fresh = RunScene();
  test::TestEngine env;
  World& w = env.world();
  std::vector<std::string> earlierEvents;
  Random::InitState(99);
  BuildRush(w, earlierEvents);
  env.Frames(kFrames);
  w.ForEachObject([&](GameObject& o) {
    w.Destroy(o);
    return true;
  });
  env.Frames(kFrames);
  Random::InitState(env.engine->config().seed);
  Outcome after;
  BuildRush(w, after.events);
  env.Frames(kFrames);
  EXPECT_TRUE(SameBits(fresh, Measure(w, std::move(after))));
}

}  // namespace
}  // namespace puff
