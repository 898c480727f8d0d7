#pragma once
// What the primary pointer touches in the interface. Presses that land on an interface element
// belong to it: game code that reads the pointer asks IsPointerOverUi() to leave them alone.

#include <string_view>

#include "engine/core/math/Vec.h"

namespace puff {

class Button;
class Component;

class UiInput {
 public:
  // True when the pointer is over a button, an element that takes the pointer or an open
  // popup's backdrop.
  static bool IsPointerOverUi();
  // The topmost element under a screen point (pixels from the bottom-left) that takes the
  // pointer: a Graphic with raycastTarget, a Button, or an open Popup (for its backdrop).
  static Component* ElementAt(Vec2 screenPoint);
  // The button that a press at the point reaches; null if none or something lies above it.
  static Button* ButtonAt(Vec2 screenPoint);
  // ButtonAt as the buttons see it during a frame: worked out once for the frame and the point,
  // however many buttons ask, so a press whose handler shows another button under the pointer
  // does not press that one too.
  static Button* ButtonPressedAt(Vec2 screenPoint);
  // A shown, interactable button on an object of that name.
  static Button* FindButton(std::string_view objectName);
};

}  // namespace puff
