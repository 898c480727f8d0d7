#pragma once
// The primary pointer (first touch or left mouse button) and keys, as seen in this frame.
// Screen positions are pixels with the origin at the bottom-left corner, y up.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Vec.h"

namespace puff {

enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow,
};

// "B", "Space", "Escape", "0".. as written in input scripts; Key::None when unknown.
Key KeyFromName(std::string_view name);

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown };
  Type type = Type::PointerMove;
  Vec2 position;
  Key key = Key::None;
};

class Input {
 public:
  // Pointer button 0 is the primary pointer; other buttons are never pressed.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
  static bool GetKeyDown(Key key);

  // Events queued here are read with the next frame's input, after the sources'.
  static void Inject(const InputEvent& event);
};

}  // namespace puff
