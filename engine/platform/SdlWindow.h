#pragma once
// An SDL window with an OpenGL 3.3 core context (ES 3.0 on phones), current on this thread.

#include <string>
#include <utility>

#include "engine/platform/SdlSubsystem.h"

struct SDL_Window;

namespace puff {

struct WindowSettings {
  int width = 540;  // in window points; portrait by default, like a phone
  int height = 960;
  std::string title = "puffpush";
};

class SdlWindow {
 public:
  // Throws std::runtime_error with SDL's reason when the window or context cannot be made.
  explicit SdlWindow(const WindowSettings& settings);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* handle() const { return _window; }
  void* glContext() const { return _context; }
  // Pixels of the picture; larger than the window size on high-density screens.
  std::pair<int, int> drawableSize() const;
  std::pair<int, int> windowSize() const;
  void Swap();

 private:
  SdlSubsystem _video;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
};

}  // namespace puff
