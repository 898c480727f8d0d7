#pragma once
// The window's events as engine input: the first touch, or else the left mouse button, is the
// primary pointer; keys go down once per press (held keys do not repeat). Closing the window
// quits the app, and resizing it resizes Screen.

#include <optional>

#include "engine/core/InputSource.h"

namespace puff {

class SdlWindow;

class SdlInput : public InputSource {
 public:
  explicit SdlInput(SdlWindow& window) : _window(window) {}
  void Poll(double unscaledTime, std::vector<InputEvent>& out) override;

 private:
  // Window points from the top-left to pixels from the bottom-left.
  Vec2 FromWindow(float x, float y) const;
  Vec2 FromTouch(float x, float y) const;  // touches come in [0, 1] of the window

  SdlWindow& _window;
  std::optional<long long> _finger;  // the touch that is the primary pointer
  bool _mouseDown = false;
};

}  // namespace puff
