#pragma once
// Where a frame's input events come from: a window's event queue, a script, a bot. The engine
// polls its sources once a frame, in the order they were added.

#include <vector>

#include "engine/core/Input.h"

namespace puff {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Append the events that happened up to `unscaledTime` (seconds since the start).
  virtual void Poll(double unscaledTime, std::vector<InputEvent>& out) = 0;
};

}  // namespace puff
