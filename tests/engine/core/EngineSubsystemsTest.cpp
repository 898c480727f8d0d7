#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "engine/device/NullHapticsDevice.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/RecordingAnalytics.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

using Log = std::vector<std::string>;

// A subsystem that notes its frames and its end.
template <class Base>
class Noted : public Base {
 public:
  Noted(std::string name, Log& log) : _name(std::move(name)), _log(log) {}
  ~Noted() override { _log.push_back("gone " + _name); }
  void BeginFrame() override { _log.push_back("frame " + _name); }

 private:
  std::string _name;
  Log& _log;
};

class NotedObject : public Component {
 public:
  Log* log = nullptr;
  void OnDestroy() override { log->push_back("gone object"); }
};

// Each slot is filled here in an order other than its own: the slots' order decides, and the
// program's subsystem comes after them whenever it was added.
TEST(EngineSubsystemsTest, SlotsStepInTheirDeclaredOrderAndGoInReverseAfterTheWorld) {
  Log log;
  {
    test::TestEngine env;
    Engine& engine = *env.engine;
    engine.AddSubsystem(std::make_unique<Noted<Subsystem>>("program", log));
    engine.Replace(std::make_unique<Noted<test::RecordingAnalytics>>("analytics", log));
    engine.Replace(std::make_unique<Noted<NullHapticsDevice>>("haptics", log));
    engine.Replace(std::make_unique<Noted<NullAudioDevice>>("audio", log));
    engine.Replace(std::make_unique<Noted<PhysicsWorld>>("physics", log));
    env.world().CreateObject("o").AddComponent<NotedObject>().log = &log;
    env.Frames(1);
    EXPECT_EQ(log, (Log{"frame physics", "frame audio", "frame haptics", "frame analytics",
                        "frame program"}));
    log.clear();
  }
  EXPECT_EQ(log, (Log{"gone object", "gone program", "gone analytics", "gone haptics", "gone audio",
                      "gone physics"}));
}

// Notes the hooks around fixed steps and the end of the frame.
class StepNoted : public Subsystem {
 public:
  explicit StepNoted(Log& log) : _log(log) {}
  void FixedStep(float) override { _log.push_back("step"); }
  void EndFrame() override { _log.push_back("end"); }
  void BeforeFirstStep() override { _log.push_back("ready"); }

 private:
  Log& _log;
};

// A scene that comes in starts on a whole fixed step; its load frame, when it takes none, ends
// with the subsystems made ready for that step. A frame that loads nothing, or that has stepped
// the new scene already, does not.
TEST(EngineSubsystemsTest, ALoadFrameWithoutAStepEndsByMakingReadyForTheFirstOne) {
  struct Case {
    const char* name;
    float frameTime;
    bool load;
    Log loadFrame;
  };
  const Case cases[] = {
      {"a load in a frame shorter than a step", 1.0f / 60, true, {"end", "ready"}},
      {"a frame shorter than a step, no load", 1.0f / 60, false, {"end"}},
      {"a load in a frame of two steps", 0.05f, true, {"step", "step", "end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineConfig config;
    config.fixedFrameTime = c.frameTime;
    test::TestEngine env(config);
    env.WriteAsset("scenes/Next.json", R"({"objects": []})");
    Log log;
    env.engine->AddSubsystem(std::make_unique<StepNoted>(log));
    if (c.load) env.world().LoadSceneAsync("Next", LoadSceneMode::Additive);
    env.Frames(1);
    EXPECT_EQ(log, c.loadFrame);
    log.clear();
    env.Frames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ready"), 0);
  }
}

// What is in a slot may be held on to once the game has started (a playing sound keeps its
// device), so a late replacement is refused and the slot keeps what it has.
TEST(EngineSubsystemsTest, ASlotIsReplacedOnlyBeforeTheGameStarts) {
  struct Case {
    const char* name;
    std::function<void(test::TestEngine&)> start;
  };
  const Case cases[] = {
      {"a scene is loaded", [](test::TestEngine& env) { env.world().CreateScene("Stage"); }},
      {"a frame has run", [](test::TestEngine& env) { env.Frames(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestEngine env;
    AudioDevice& device = env.engine->Installed<AudioDevice>();
    c.start(env);
    try {
      env.engine->Replace<AudioDevice>(std::make_unique<NullAudioDevice>());
      ADD_FAILURE() << "the replacement was taken";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find("audio"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("before any scene loads"), std::string::npos)
          << e.what();
    }
    EXPECT_EQ(&env.engine->Installed<AudioDevice>(), &device);
  }
}

}  // namespace
}  // namespace puff
