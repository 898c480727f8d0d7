#pragma once
// The clock behind Time, Application and Screen. The engine's frame loop is its only writer;
// everything else reads it through those classes.

namespace puff::detail {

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
  int safeTop = 0;
  int safeBottom = 0;
};

Clock& MutableClock();

}  // namespace puff::detail
