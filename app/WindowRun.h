#pragma once
// Running the game in a window: interactive, or for a fixed number of frames ending in a
// screenshot.

#include <functional>
#include <optional>
#include <string>

namespace puff {
class Engine;
class GameWindow;
}  // namespace puff

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string screenshot;  // a PNG file; empty: play until the window closes
  int frames = 60;         // frames drawn before the screenshot
  float seconds = 0;       // 0: no limit
  // Each frame's time when it is not the real time that passed (a replay's).
  std::function<float()> frameTime;
};

// Whether a display is there to open a window on.
bool HasDisplay();
// Opens the window on `engine`, with sound and rumble when played for real. Call before the
// first scene loads, so that its components find the devices.
puff::GameWindow& OpenWindow(puff::Engine& engine, const WindowOptions& options);
// Runs until the window closes or the screenshot is taken; false when it could not be written.
bool RunWindowed(puff::Engine& engine, puff::GameWindow& window, const WindowOptions& options);
