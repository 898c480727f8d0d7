#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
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

Outcome RunScene() {
  test::TestEngine env;
  Outcome out;
  World& w = env.world();
  test::Floor(w);
  test::StaticBox(w, "gate", {0, 1, 8}, {6, 2, 1}).AddComponent<Gate>();
  test::Ball(w, "cell", {0, 3, 8.75f}, 3);
  for (int i = 0; i < 24; ++i) {
    GameObject& man = w.CreateObject("man" + std::to_string(i));
    man.transform().SetPosition({Random::Range(-2.5f, 2.5f), 1.05f, Random::Range(-8.0f, 0.0f)});
    man.AddComponent<CapsuleCollider>();
    man.AddComponent<Rigidbody>().SetFreezeRotation(true);
    man.AddComponent<Runner>();
    man.AddComponent<test::EventLog>(out.events);
  }
  env.Frames(150);
  for (Rigidbody* b : w.FindObjectsOfType<Rigidbody>()) {
    Vec3 p = b->transform().position();
    Quat q = b->transform().rotation();
    out.numbers.insert(out.numbers.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

TEST(DeterminismTest, SameSceneAndSeedGiveTheSamePositionsBitForBit) {
  Outcome first = RunScene();
  Outcome second = RunScene();
  ASSERT_EQ(first.numbers.size(), second.numbers.size());
  EXPECT_EQ(std::memcmp(first.numbers.data(), second.numbers.data(),
                        first.numbers.size() * sizeof(float)),
            0);
  EXPECT_EQ(first.events, second.events);
  EXPECT_GT(first.events.size(), 24u);  // the scene did play: men met the gate and each other
}

}  // namespace
}  // namespace puff
