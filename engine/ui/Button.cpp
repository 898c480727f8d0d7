/*
 * Latches a press when the mouse button goes down over this element, and runs the bindings on
 * release if the same hit test still returns it.
 */
#include "engine/ui/Button.h"

#include "engine/core/Input.h"
#include "engine/ui/PointerTargets.h"
#include "engine/ui/UiInput.h"

namespace puff {

PUFF_REGISTER_COMPONENT(Button)

void Button::Press() {
  for (const ButtonBinding& binding : _onClick) binding.Invoke();
}

void Button::OnEnable() {
  PointerTargets::Add(*this);
}

void Button::OnDisable() {
  PointerTargets::Remove(*this);
}

void Button::Update() {
  if (Input::GetMouseButtonDown(0))
    _pressed = _interactable && UiInput::ButtonPressedAt(Input::mousePosition()) == this;
  // Tested after the latch, so a down and an up within one frame still count.
  if (!Input::GetMouseButtonUp(0) || !_pressed) return;
  _pressed = false;
  if (_interactable && UiInput::ButtonPressedAt(Input::mousePosition()) == this) Press();
}

}  // namespace puff
