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
  // The same to double precision: the time between two moments comes out the same however long
  // the run has gone on, where a float's steps grow with the time.
  static double timeAsDouble();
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

}  // namespace puff
