#pragma once
// A headless engine on a copy of the game's assets, for game tests that build small fixture
// scenes from the real templates and drive them frame by frame with injected input.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/CaptureSink.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "support/TestEngine.h"

namespace game::test {

inline puff::EngineConfig GameAssetsConfig(float frameTime = 1.0f / 60.0f) {
  auto assets = puff::test::MakeTempFolder("puff-game-assets");
  std::filesystem::copy(std::filesystem::path(PUFF_SOURCE_DIR) / "assets", assets,
                        std::filesystem::copy_options::recursive);
  puff::EngineConfig config;
  config.assetsDir = assets;
  config.fixedFrameTime = frameTime;
  return config;
}

class LevelFixture {
 public:
  explicit LevelFixture(float frameTime = 1.0f / 60.0f) : env(GameAssetsConfig(frameTime)) {}

  // Writes scenes/<name>.json from `objects` (the inside of the "objects" array) and loads it.
  void Load(const std::string& name, const std::string& objects) {
    env.WriteAsset("scenes/" + name + ".json", "{\"objects\": [" + objects + "]}");
    world().LoadSceneNow(name);
  }

  puff::World& world() { return env.world(); }
  void Frames(int n) { env.Frames(n); }
  // Whole frames covering `seconds` of game time.
  void Seconds(float seconds) {
    Frames(static_cast<int>(std::lround(seconds / env.engine->config().fixedFrameTime)));
  }

  template <class T>
  T& Get(const std::string& objectName) {
    puff::GameObject* object = world().Find(objectName);
    EXPECT_NE(object, nullptr) << objectName;
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << objectName;
    return *component;
  }
  // Shown or hidden, as long as it has not been destroyed.
  puff::GameObject* Object(const std::string& objectName) {
    puff::GameObject* found = nullptr;
    world().ForEachObject([&](puff::GameObject& o) {
      if (!o.isDestroyed() && o.name() == objectName) found = &o;
      return found == nullptr;
    });
    return found;
  }
  bool Exists(const std::string& objectName) { return Object(objectName) != nullptr; }

  // The pointer goes down over a world point as the main camera sees it, read next frame.
  void PressAt(puff::Vec3 worldPoint) {
    puff::Vec3 p = puff::Camera::main()->WorldToScreenPoint(worldPoint);
    _pointer = {p.x, p.y};
    puff::Input::Inject({puff::InputEvent::Type::PointerDown, _pointer});
  }
  // Where the pointer went down: a release in the press frame must not move it.
  void Release() { puff::Input::Inject({puff::InputEvent::Type::PointerUp, _pointer}); }
  void Key(puff::Key key) { puff::Input::Inject({puff::InputEvent::Type::KeyDown, {}, key}); }

  puff::test::TestEngine env;
  puff::CaptureSink log;

 private:
  puff::Vec2 _pointer;
};

// Scene pieces shared by the fixtures: camera, referee, ground.
inline std::string CameraObject(const std::string& extraComponents = "") {
  return R"({"name": "Camera", "id": "camera", "tag": "MainCamera", "position": [0, 11, -9],
             "rotation": [42, 0, 0], "components": [{"type": "Camera"})" +
         (extraComponents.empty() ? "" : ", " + extraComponents) + "]}";
}
inline const char* kMonitorObject = R"({"name": "GameMonitor", "components": [{"type": "GameMonitor"}]})";
inline const char* kGroundObject = R"({"name": "Ground", "layer": "Environment", "position": [0, -0.5, 60],
  "scale": [8, 1, 200], "components": [{"type": "BoxCollider", "friction": 0}]})";

}  // namespace game::test
