/*
 * Opens the game's window and drives the engine's frames in it. OpenWindow adds the window and its
 * input to the engine, then sound and rumble unless a screenshot is wanted; RunWindowed either
 * runs a set number of frames and captures the last one, or loops until the game quits or its time
 * is up.
 */
#include "WindowRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/SdlAudioDevice.h"
#include "engine/platform/SdlHaptics.h"

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as missing.
    return v && *v;
  };
  // A chosen SDL video driver counts too: the offscreen one needs no display at all.
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

puff::GameWindow& OpenWindow(puff::Engine& engine, const WindowOptions& options) {
  puff::WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  auto& window = engine.AddSubsystem(std::make_unique<puff::GameWindow>(settings));
  engine.AddInputSource(window.MakeInput());
  // A screenshot run ends here, so it never opens a sound or rumble device.
  if (!options.screenshot.empty()) return window;
  // Without sound or rumble the game plays on, silently.
  try {
    engine.Replace(std::make_unique<puff::SdlAudioDevice>());
  } catch (const std::exception& e) {
    puff::Log::Error(std::string("no sound: ") + e.what());
  }
  try {
    engine.Replace(std::make_unique<puff::SdlHaptics>());
  } catch (const std::exception& e) {
    puff::Log::Error(std::string("no rumble: ") + e.what());
  }
  return window;
}

bool RunWindowed(puff::Engine& engine, puff::GameWindow& window, const WindowOptions& options) {
  if (!options.screenshot.empty()) {
    // Only the last few frames are drawn: enough for the picture to settle.
    window.SkipDrawing(options.frames - 3);
    // With 60 frames, drawing is skipped for 57; 58 and 59 are drawn here, and the 60th is drawn
    // below and captured.
    engine.RunFrames(options.frames - 1);
    window.CaptureNextFrame(options.screenshot);
    engine.Frame();
    return window.captureWritten();
  }
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!puff::Application::isQuitting() &&
         (options.seconds <= 0 || puff::Time::unscaledTime() < options.seconds)) {
    // Taken before the frame runs, so the time a frame takes is counted in the next one's step;
    // the first step is close to zero.
    auto now = Clock::now();
    engine.Frame(options.frameTime ? options.frameTime()
                                   : std::chrono::duration<float>(now - last).count());
    last = now;
  }
  return true;
}
