/*
 * Copies the shipped interface assets into the test engine's own assets folder, so that a test can
 * drive the real menus without depending on the real levels. Construction only prepares files;
 * Start() then loads a scene and runs its first frames, so a test that wants other saved progress
 * writes it between the two. After that, tests press buttons by name, let frames pass, and read
 * the result from the objects or through the singletons.
 */
#pragma once
// The shipped main and start-menu scenes with their interface templates and theme, over empty
// level scenes, on a phone-sized screen.

#include <filesystem>
#include <string>

#include "engine/core/CaptureSink.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/flow/GameMonitor.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "game/presentation/FailMenu.h"
#include "game/presentation/InGameUI.h"
#include "game/presentation/PauseMenu.h"
#include "game/presentation/UIcontroller.h"
#include "game/presentation/WinMenu.h"
#include "support/RecordingAnalytics.h"
#include "support/TestEngine.h"
#include "support/UiTest.h"

namespace game::test {

class MainSceneFixture {
 public:
  explicit MainSceneFixture(int width = 1080, int height = 1920)
      : env(puff::test::PhoneScreen(width, height)),
        analytics(puff::test::RecordingAnalytics::Install()) {
    namespace fs = std::filesystem;
    fs::path shipped = fs::path(PUFF_SOURCE_DIR) / "assets";
    fs::create_directories(env.assetsDir() / "scenes");
    for (const char* scene : {"Main.json", "StartMenuScene.json"})
      fs::copy_file(shipped / "scenes" / scene, env.assetsDir() / "scenes" / scene);
    // Called without the recursive option, fs::copy takes the files directly inside a folder and
    // skips its subfolders, so assets nested deeper would not reach the test.
    fs::copy(shipped / "templates", env.assetsDir() / "templates");
    fs::copy(shipped / "sounds", env.assetsDir() / "sounds");
    fs::copy(shipped / "materials", env.assetsDir() / "materials");
    for (int level = 1; level <= 9; ++level)
      env.WriteAsset("scenes/Level" + std::to_string(level) + ".json", R"({"objects": []})");
  }

  void Start(const std::string& scene = "Main") {
    env.world().LoadSceneNow(scene);
    env.Frames(3);
  }
  void Frames(int n) { env.Frames(n); }
  // Hidden objects too.
  puff::GameObject& Object(const std::string& name) {
    // An object already marked as destroyed is passed over, so a name it shares with a live one
    // still resolves to the live one. A missing name throws with that name, which reads better in
    // a test report than a null dereference.
    puff::GameObject* found = nullptr;
    env.world().ForEachObject([&](puff::GameObject& o) {
      if (o.name() == name && !o.isDestroyed()) found = &o;
      return !found;
    });
    if (!found) throw std::runtime_error("no object " + name);
    return *found;
  }
  std::string TextOf(const std::string& name) {
    return Object(name).GetComponent<puff::Text>()->text();
  }
  puff::Vec2 AnchoredPosition(const std::string& name) {
    return Object(name).GetComponent<puff::RectTransform>()->anchoredPosition();
  }
  void Press(const std::string& button) { puff::UiInput::FindButton(button)->Press(); }

  UIcontroller& ui() { return *UIcontroller::Instance(); }
  InGameUI& hud() { return *ui().InGameUI(); }
  GameMonitor& monitor() { return *GameMonitor::Instance(); }
  bool BackdropShown() { return Object("BackGround").activeSelf(); }
  bool HudShown() { return Object("InGameUI").activeSelf(); }

  // Members are built in this order, so the engine exists before the analytics recorder is
  // installed and is destroyed after the log sink.
  puff::test::TestEngine env;
  puff::test::RecordingAnalytics& analytics;
  puff::CaptureSink log;
};

}  // namespace game::test
