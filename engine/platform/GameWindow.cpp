/*
 * Draws and shows one frame in two steps: Render draws the world and then the interface over it,
 * and Present adds the GUI labels, saves a requested screenshot, swaps and waits out the frame.
 * Both steps do nothing while frames are being skipped.
 */
#include "engine/platform/GameWindow.h"

#include <SDL.h>
#include <cstdint>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/ImGuiLayer.h"

namespace puff {

GameWindow::GameWindow(const WindowSettings& settings)
    : _window(std::make_unique<SdlWindow>(settings)),
      _renderer(std::make_unique<GlRenderer>()),
      _gui(std::make_unique<ImGuiLayer>()) {
  _resources.regular = _gui->regularFont();
  _resources.bold = _gui->boldFont();
  _resources.textureId = [this](const Texture& texture) {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(_renderer->TextureFor(&texture)));
  };
  auto [w, h] = _window->drawableSize();
  Screen::SetSize(w, h);
}

// The GUI layer and the renderer go first, while the window that their OpenGL work depends on
// still exists.
GameWindow::~GameWindow() {
  _gui.reset();
  _renderer.reset();
}

std::unique_ptr<InputSource> GameWindow::MakeInput() {
  return std::make_unique<SdlInput>(*_window);
}

void GameWindow::CaptureNextFrame(std::filesystem::path file) {
  _capture = std::move(file);
}

int GameWindow::drawCalls() const {
  return _renderer->drawCalls() + _gui->drawCalls();
}

void GameWindow::Render() {
  if (_skipFrames > 0) return;
  _renderer->DrawWorld(World::Get());
  _gui->NewFrame(Screen::width(), Screen::height(), Time::unscaledDeltaTime());
  ui::DrawInterface(_gui->background(), _resources);
}

void GameWindow::Present() {
  if (_skipFrames > 0) {
    // Counted down here, not in Render, so that both halves of a frame agree on skipping it.
    --_skipFrames;
    return;
  }
  ui::DrawGuiLabels(_gui->foreground(), _resources);
  _gui->Render();
  // Read before the swap, after which the back buffer's contents are undefined. The request is
  // cleared even when writing fails, so it is tried once and the game carries on.
  if (!_capture.empty()) {
    try {
      _captureWritten = false;
      Png::Write(_capture, _renderer->ReadPixels());
      _captureWritten = true;
      Log::Message("screenshot written to " + _capture.string() + " (" +
                   std::to_string(_renderer->drawCalls()) + " draw calls for the world)");
    } catch (const std::exception& e) {
      Log::Error(e.what());
    }
    _capture.clear();
  }
  _window->Swap();
  WaitForNextFrame();
}

void GameWindow::WaitForNextFrame() {
  int fps = Application::targetFrameRate();
  std::uint64_t frequency = SDL_GetPerformanceFrequency();
  if (fps > 0 && _lastPresent != 0) {
    std::uint64_t due = _lastPresent + frequency / static_cast<std::uint64_t>(fps);
    while (true) {
      std::uint64_t now = SDL_GetPerformanceCounter();
      if (now >= due) break;
      // Sleeps one millisecond short, as SDL_Delay may oversleep, then polls with zero delays.
      // With 5 ms left it sleeps 4; a late frame does not wait at all.
      std::uint64_t ms = (due - now) * 1000 / frequency;
      SDL_Delay(ms > 1 ? static_cast<Uint32>(ms - 1) : 0);
    }
  }
  _lastPresent = SDL_GetPerformanceCounter();
}

}  // namespace puff
