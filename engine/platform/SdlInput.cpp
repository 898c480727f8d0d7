/*
 * Drains SDL's event queue on each Poll and turns it into engine events, with pointer positions in
 * pixels from the bottom-left. _finger and _mouseDown together keep a single pointer: whichever
 * goes down first owns it until its own release, and presses from the other are dropped meanwhile.
 * Quit and resize go straight to Application and Screen instead of the output list.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/platform/SdlWindow.h"

namespace puff {
namespace {

// Letters and digits map by offset, so Key must keep A and Alpha0 at the start of unbroken runs:
// SDLK_c is 2 past SDLK_a and becomes Key::A + 2. Unlisted keys become None, which Poll drops.
Key ToKey(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
  switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    default: return Key::None;
  }
}

}  // namespace

Vec2 SdlInput::FromWindow(float x, float y) const {
  auto [ww, wh] = _window.windowSize();
  auto [dw, dh] = _window.drawableSize();
  // With a 540x960 window and a 1080x1920 drawable both scales are 2, so the point (100, 200)
  // becomes (200, 1520). A window side of 0 scales by 1 instead of dividing by zero.
  float sx = ww > 0 ? static_cast<float>(dw) / ww : 1,
        sy = wh > 0 ? static_cast<float>(dh) / wh : 1;
  return {x * sx, static_cast<float>(dh) - y * sy};
}

Vec2 SdlInput::FromTouch(float x, float y) const {
  auto [dw, dh] = _window.drawableSize();
  return {x * static_cast<float>(dw), (1 - y) * static_cast<float>(dh)};
}

void SdlInput::Poll(double, std::vector<InputEvent>& out) {
  using Type = InputEvent::Type;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: Application::Quit(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // Read from the drawable, because the event carries window points while Screen counts
          // pixels.
          auto [w, h] = _window.drawableSize();
          Screen::SetSize(w, h);
        }
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat)
          if (Key k = ToKey(e.key.keysym.sym); k != Key::None)
            out.push_back({Type::KeyDown, {}, k});
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !_finger && !_mouseDown) {
          _mouseDown = true;
          out.push_back({Type::PointerDown, FromWindow(e.button.x, e.button.y)});
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only if its press did, so a press dropped during a touch leaves no
        // stray PointerUp.
        if (e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
          _mouseDown = false;
          out.push_back({Type::PointerUp, FromWindow(e.button.x, e.button.y)});
        }
        break;
      case SDL_MOUSEMOTION:
        // Moves are passed on with no button held too.
        if (!_finger) out.push_back({Type::PointerMove, FromWindow(e.motion.x, e.motion.y)});
        break;
      case SDL_FINGERDOWN:
        if (!_finger && !_mouseDown) {
          _finger = e.tfinger.fingerId;
          out.push_back({Type::PointerDown, FromTouch(e.tfinger.x, e.tfinger.y)});
        }
        break;
      case SDL_FINGERMOTION:
        // An empty _finger equals no id, so other fingers and untracked touches fail this test.
        if (_finger == e.tfinger.fingerId)
          out.push_back({Type::PointerMove, FromTouch(e.tfinger.x, e.tfinger.y)});
        break;
      case SDL_FINGERUP:
        if (_finger == e.tfinger.fingerId) {
          _finger.reset();
          out.push_back({Type::PointerUp, FromTouch(e.tfinger.x, e.tfinger.y)});
        }
        break;
      default: break;
    }
  }
}

}  // namespace puff
