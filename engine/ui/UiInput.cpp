#include "engine/ui/UiInput.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace puff {

namespace {

bool TakesPointer(const Component& c) {
  if (const auto* g = dynamic_cast<const Graphic*>(&c)) return g->raycastTarget();
  return dynamic_cast<const Button*>(&c) != nullptr;
}

// Input scripts press buttons by object name, at the button's centre.
const bool kButtonLocator = [] {
  ScriptedInput::SetButtonLocator([](const std::string& name) -> std::optional<Vec2> {
    Button* button = UiInput::FindButton(name);
    if (!button) return std::nullopt;
    return button->GetComponent<RectTransform>()->ScreenRect().center();
  });
  return true;
}();

}  // namespace

bool UiInput::IsPointerOverUi() {
  return ElementAt(Input::mousePosition()) != nullptr;
}

Component* UiInput::ElementAt(Vec2 screenPoint) {
  Component* top = nullptr;
  UiTree::Walk([&](RectTransform& element) {
    // The backdrop lies behind the popup's own element.
    if (Popup* popup = element.GetComponent<Popup>(); popup && popup->isOpen()) top = popup;
    if (!element.ScreenRect().Contains(screenPoint)) return;
    for (const auto& c : element.gameObject().components())
      if (!c->isDestroyed() && TakesPointer(*c)) top = c.get();
  });
  return top;
}

Button* UiInput::ButtonAt(Vec2 screenPoint) {
  Component* top = ElementAt(screenPoint);
  if (!top || dynamic_cast<Popup*>(top)) return nullptr;
  return top->gameObject().GetComponentInParent<Button>();
}

Button* UiInput::FindButton(std::string_view objectName) {
  Button* found = nullptr;
  UiTree::Walk([&](RectTransform& element) {
    if (found || element.gameObject().name() != objectName) return;
    Button* b = element.GetComponent<Button>();
    if (b && b->interactable()) found = b;
  });
  return found;
}

}  // namespace puff
