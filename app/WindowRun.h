#pragma once
// Running the game in a window: interactive, or for a fixed number of frames ending in a
// screenshot.

#include <optional>
#include <string>

namespace puff {
class Engine;
}

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string screenshot;  // a PNG file; empty: play until the window closes
  int frames = 60;         // frames drawn before the screenshot
  float seconds = 0;       // 0: no limit
};

// Whether a display is there to open a window on.
bool HasDisplay();
// "540x960" into width and height; nullopt when malformed or not positive.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);
// Opens the window on `engine` and runs it until it closes or the frames are done.
void RunWindowed(puff::Engine& engine, const WindowOptions& options);
