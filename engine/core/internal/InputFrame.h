#pragma once
// The engine's side of Input: once a frame it hands over that frame's events, and at start it
// clears what an earlier engine left. Game code reads Input and injects events; it never sets
// the frame's state.

#include <vector>

#include "engine/core/Input.h"

namespace puff::detail {

class InputFrame {
 public:
  // Sets this frame's state from `events`.
  static void Begin(const std::vector<InputEvent>& events);
  static void Reset();
  // What Input::Inject queued since the last frame, for this one.
  static std::vector<InputEvent> TakeInjected();
};

}  // namespace puff::detail
