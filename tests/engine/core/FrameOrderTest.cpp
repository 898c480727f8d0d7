#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string name = "r") : id(std::move(name)) {}
  std::string id;
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
  void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Creates a second object from its first Update.
class Spawner : public Component {
 public:
  void Update() override {
    if (spawned) return;
    spawned = true;
    World::Get().CreateObject("child").AddComponent<Recorder>("late");
  }
  bool spawned = false;
};

// Counts the fixed steps of every frame.
class StepCounter : public Component {
 public:
  void FixedUpdate() override { ++steps; }
  void LateUpdate() override { perFrame.push_back(std::exchange(steps, 0)); }
  int steps = 0;
  std::vector<int> perFrame;
};

class FrameOrderTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  test::TestEngine env;
};

TEST_F(FrameOrderTest, AwakeAtCreationStartBeforeFirstUpdate) {
  auto& o = env.world().CreateObject("a");
  o.AddComponent<Recorder>();
  EXPECT_EQ(g_calls, std::vector<std::string>{"r.Awake"});
  env.Frames(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.Start", "r.Update", "r.LateUpdate",
                                               "r.Update", "r.LateUpdate"}));
}

TEST_F(FrameOrderTest, ObjectsCreatedDuringAFrameStartNextFrame) {
  env.world().CreateObject("s").AddComponent<Spawner>();
  env.Frames(1);
  EXPECT_EQ(g_calls, std::vector<std::string>{"late.Awake"});
  env.Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.Start", "late.Update",
                                               "late.LateUpdate"}));
}

TEST_F(FrameOrderTest, DestroyTakesEffectAtEndOfFrame) {
  auto& o = env.world().CreateObject("a");
  o.AddComponent<Recorder>();
  Ref<GameObject> ref(&o);
  env.world().Destroy(o);
  EXPECT_TRUE(ref);  // still readable this frame
  EXPECT_TRUE(o.isDestroyed());
  env.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(g_calls.back(), "r.OnDestroy");
  // A destroyed object gets no more hooks, even in the frame of the Destroy call.
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Update"), 0);
}

TEST_F(FrameOrderTest, DelayedDestroyWaitsForGameTime) {
  auto& o = env.world().CreateObject("a");
  Ref<GameObject> ref(&o);
  env.world().Destroy(o, 0.5f);
  env.Frames(29);
  EXPECT_TRUE(ref);
  env.Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(FrameOrderTest, DestroyingAParentDestroysItsChildren) {
  auto& parent = env.world().CreateObject("p");
  auto& child = env.world().CreateObject("c", &parent.transform());
  Ref<GameObject> childRef(&child);
  env.world().Destroy(parent);
  env.Frames(1);
  EXPECT_FALSE(childRef);
}

TEST_F(FrameOrderTest, HiddenObjectsGetNoUpdatesAndStartWhenShown) {
  auto& o = env.world().CreateObject("a");
  o.SetActive(false);
  o.AddComponent<Recorder>();
  env.Frames(1);
  EXPECT_TRUE(g_calls.empty());
  o.SetActive(true);
  env.Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(FrameOrderTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  env.Frames(60);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-4);
  Time::SetTimeScale(0);
  env.Frames(60);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-4);
  EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-4);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
}

// With 1/60 s frames and 0.02 s steps, a frame has one step or none; a scene that comes in on
// whichever frame of that pattern gets its steps on the same frames of its own.
TEST(FixedStepTest, ASceneThatComesInGetsItsStepsAsInAFreshRun) {
  std::vector<std::vector<int>> stepsAfterLoad;
  for (int framesBefore = 0; framesBefore < 6; ++framesBefore) {
    test::TestEngine env;
    env.WriteAsset("scenes/Next.json", R"({"objects": []})");
    auto& counter = env.world().CreateObject("counter").AddComponent<StepCounter>();
    env.Frames(framesBefore);
    env.world().LoadSceneAsync("Next", LoadSceneMode::Additive);
    counter.perFrame.clear();
    env.Frames(12);
    stepsAfterLoad.push_back(counter.perFrame);
  }
  for (const auto& steps : stepsAfterLoad) EXPECT_EQ(steps, stepsAfterLoad.front());
}

// The benchmark tells the frames that load a scene by this count: a load from a file moves it on
// the frame it happens, a scene made in code or a failed load does not.
TEST(SceneLoadCountTest, CountsScenesBuiltFromFilesOnTheFrameTheyComeIn) {
  test::TestEngine env;
  env.WriteAsset("scenes/Next.json", R"({"objects": []})");
  env.WriteAsset("scenes/Broken.json", R"({"objects": [)");
  World& world = env.world();
  std::uint64_t before = world.scenesLoaded();
  world.CreateScene("Made");
  env.world().LoadSceneAsync("Next", LoadSceneMode::Additive);
  EXPECT_EQ(world.scenesLoaded(), before);
  env.Frames(1);
  EXPECT_EQ(world.scenesLoaded(), before + 1);
  env.world().LoadSceneAsync("Broken", LoadSceneMode::Additive);
  env.Frames(1);
  world.LoadSceneNow("Next", LoadSceneMode::Additive);
  EXPECT_EQ(world.scenesLoaded(), before + 2);
}

}  // namespace
}  // namespace puff
