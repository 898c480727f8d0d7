#pragma once
// The windowed frame: the world through the GL renderer, then the screen-space interface,
// then the GUI labels of the OnGUI pass, then the picture on screen, at most
// Application::targetFrameRate() times a second. Installed by the app in window mode.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/InputSource.h"
#include "engine/core/Subsystem.h"
#include "engine/platform/SdlWindow.h"
#include "engine/ui/InterfaceDraw.h"

namespace puff {

class GlRenderer;
class ImGuiLayer;

class GameWindow : public Subsystem {
 public:
  // Opens the window and sets Screen to its drawable size; throws std::runtime_error when
  // there is no display, no OpenGL 3.3 or no font.
  explicit GameWindow(const WindowSettings& settings = {});
  ~GameWindow() override;

  // The window's events, for Engine::AddInputSource; it must not outlive this window.
  std::unique_ptr<InputSource> MakeInput();
  // Writes the next finished picture to `file` as PNG.
  void CaptureNextFrame(std::filesystem::path file);
  // Whether the last capture reached its file.
  bool captureWritten() const { return _captureWritten; }
  // Plays the next `frames` frames without drawing or waiting, to reach a late moment of a
  // level quickly before a picture; the game itself runs exactly as when drawn.
  void SkipDrawing(int frames) { _skipFrames = frames; }
  // Draw calls of the last finished picture: the world's and the interface's.
  int drawCalls() const;

  void Render() override;
  void Present() override;

 private:
  void WaitForNextFrame();

  std::unique_ptr<SdlWindow> _window;
  std::unique_ptr<GlRenderer> _renderer;
  std::unique_ptr<ImGuiLayer> _gui;
  ui::DrawResources _resources;
  std::filesystem::path _capture;
  bool _captureWritten = false;
  std::uint64_t _lastPresent = 0;
  int _skipFrames = 0;
};

}  // namespace puff
