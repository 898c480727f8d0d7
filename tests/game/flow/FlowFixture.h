#pragma once
// A main scene with the monitor, the scene manager and its selector, empty level scenes named
// as the game names them, and a recording analytics client.

#include <string>
#include <vector>

#include "engine/core/CaptureSink.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/flow/GameMonitor.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "game/flow/RSceneManager.h"
#include "support/RecordingAnalytics.h"
#include "support/TestEngine.h"

namespace game::test {

class FlowFixture {
 public:
  // `managerFields` and `groups` are JSON text spliced into the scene file.
  explicit FlowFixture(const std::string& managerFields = "", const std::string& groups = "[]")
      : analytics(puff::test::RecordingAnalytics::Install()) {
    for (int level = 1; level <= 9; ++level) AddLevelScene("Level" + std::to_string(level));
    env.WriteAsset("scenes/FlowMain.json", R"({"objects": [
      {"name": "Monitor", "components": [{"type": "GameMonitor"}]},
      {"name": "Scenes", "components": [
        {"type": "RSceneManager", "_randomLevelSelector": "selector")" +
                                               managerFields + R"(}]},
      {"name": "Selector", "id": "selector",
       "components": [{"type": "LevelSystem", "groups": )" +
                                               groups + R"(}]}
    ]})");
  }

  void AddLevelScene(const std::string& name) {
    env.WriteAsset("scenes/" + name + ".json", R"({"objects": [{"name": ")" + name + R"(Root"}]})");
  }
  void Start() { env.world().LoadSceneNow("FlowMain"); }
  void Frames(int n) { env.Frames(n); }
  // Lets the load routine finish and the level scene become active.
  void Settle() { env.Frames(3); }

  GameMonitor& monitor() { return *GameMonitor::Instance(); }
  RSceneManager& manager() { return *RSceneManager::Instance(); }
  std::string ActiveScene() {
    auto* s = env.world().GetActiveScene();
    return s ? s->name() : "";
  }
  std::vector<std::string> LoadedScenes() {
    std::vector<std::string> names;
    for (const auto& s : env.world().scenes()) names.push_back(s->name());
    return names;
  }
  void NextLevel() {
    monitor().Reload();
    manager().StartCoroutine(manager().LoadAppropriateScene());
  }

  puff::test::TestEngine env;
  puff::test::RecordingAnalytics& analytics;
  puff::CaptureSink log;
};

}  // namespace game::test
