#pragma once
// Input scripts of presses on a shipped level's spawn zone, for runs of the real game that play
// through its pointer input.

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/World.h"
#include "engine/core/math/Vec.h"
#include "engine/render/Camera.h"
#include "support/TestEngine.h"

namespace puff::test {

// Where the first stage's spawn zone of a shipped level is on a screen of this size, once the
// level has played its first frame.
inline Vec3 SpawnZoneOnScreen(const std::string& level, int width = 540, int height = 960) {
  EngineConfig config;
  config.assetsDir = std::filesystem::path(PUFF_SOURCE_DIR) / "assets";
  config.screenWidth = width;
  config.screenHeight = height;
  TestEngine env(config);
  env.world().LoadSceneNow(level);
  env.Frames(1);
  return Camera::main()->WorldToScreenPoint({0, 0.05f, 3});
}

// Presses one after another, side by side in threes so that the men they make do not land on
// one another.
struct Presses {
  int count;
  double first;  // seconds into the run of the first press
  double every;  // seconds from one press to the next
  double hold;   // seconds each is held
  float apart;   // pixels between neighbours
};

inline std::string TapScript(Vec3 zone, const Presses& presses) {
  std::ostringstream script;
  for (int i = 0; i < presses.count; ++i) {
    double t = presses.first + presses.every * i;
    script << t << " down " << zone.x + (i % 3 - 1) * presses.apart << " " << zone.y << "\n"
           << t + presses.hold << " up\n";
  }
  return script.str();
}

}  // namespace puff::test
