#pragma once
// A pressable element: a primary-pointer press that goes down and comes up over it (and over
// no other element above it) runs its bindings in order.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/ButtonBinding.h"

namespace puff {

class Button : public Component {
 public:
  bool interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  const std::vector<ButtonBinding>& onClick() const { return _onClick; }

  // Runs the bindings, as a completed press does.
  void Press();

  void Update() override;
  // A shown button is among the PointerTargets.
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::_onClick).Field("interactable", &Button::_interactable);
  }

 private:
  std::vector<ButtonBinding> _onClick;
  bool _interactable = true;
  bool _pressed = false;
};

}  // namespace puff
