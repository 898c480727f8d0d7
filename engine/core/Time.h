#pragma once
// Frame and game time. The engine's frame loop is the only writer.

namespace puff {

class Time {
 public:
  // Scaled frame time; inside FixedUpdate and physics callbacks, the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  // Game time in seconds (scaled), since the engine started.
  static float time();
  static float unscaledTime();
  // Game time since the last scene that replaced all others finished loading.
  static float timeSinceLevelLoad();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();

  static constexpr float kFixedDeltaTime = 0.02f;
  // Most game time a single frame may advance, so one stall does not become a burst of steps.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
};

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static void Quit();
  static bool isQuitting();
};

// The drawable size in pixels; headless runs keep the size given at start.
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace puff

namespace puff::detail {

// The clock behind Time, written by the engine's frame loop.
struct Clock {
  double gameTime = 0;
  double unscaledTime = 0;
  double levelLoadTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  bool inFixedStep = false;
  int frameCount = 0;
  int targetFrameRate = 60;
  bool quitRequested = false;
  int screenWidth = 540;
  int screenHeight = 960;
};

Clock& MutableClock();

}  // namespace puff::detail
