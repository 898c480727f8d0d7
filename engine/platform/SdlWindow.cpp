/*
 * Opens a window with an OpenGL context, trying 4 samples per pixel first and then none. The order
 * is fixed: pointer hints, video start, context attributes, window, context. Once the constructor
 * returns, both handles are set, and the other methods use them unchecked.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include <stdexcept>

namespace puff {
namespace {

// SDL reads these while creating the window and context, so they must be set before each attempt.
void SetContextAttributes(int samples) {
#ifdef PUFF_GLES
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

namespace {
// Mouse and touch stay apart: the input layer picks its own primary pointer. Set before video
// starts, which reads them.
std::uint32_t SeparatePointers() {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  return SDL_INIT_VIDEO | SDL_INIT_EVENTS;
}
}  // namespace

// _video is the first member, so video starts before the window is made and stops after the
// destructor body has destroyed it.
SdlWindow::SdlWindow(const WindowSettings& settings) : _video(SeparatePointers(), "video") {
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Smooth edges where the driver offers them; plain otherwise.
  for (int samples : {4, 0}) {
    SetContextAttributes(samples);
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (_window && (_context = SDL_GL_CreateContext(_window))) break;
    // The window can open and its context still fail. The sample count is part of the window's
    // pixel format, so the next attempt needs a new window.
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
  }
  // Throwing skips the destructor; by now the loop has destroyed each failed window, and _video,
  // already built, stops itself.
  if (!_context)
    throw std::runtime_error(std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError());
  SDL_GL_SetSwapInterval(1);
}

SdlWindow::~SdlWindow() {
  SDL_GL_DeleteContext(_context);
  SDL_DestroyWindow(_window);
}

std::pair<int, int> SdlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return {w, h};
}

std::pair<int, int> SdlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  return {w, h};
}

void SdlWindow::Swap() {
  SDL_GL_SwapWindow(_window);
}

}  // namespace puff
