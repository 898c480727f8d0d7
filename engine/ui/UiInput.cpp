#include "engine/ui/UiInput.h"

#include <algorithm>
#include <array>
#include <compare>
#include <optional>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FollowLabel.h"
#include "engine/ui/PointerTargets.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"

namespace puff {
namespace {

// Input scripts press buttons by object name, at the button's centre.
const bool kButtonLocator = [] {
  ScriptedInput::SetButtonLocator([](const std::string& name) -> std::optional<Vec2> {
    Button* button = UiInput::FindButton(name);
    if (!button) return std::nullopt;
    return button->GetComponent<RectTransform>()->ScreenRect().center();
  });
  return true;
}();

// Where an element comes in the interface's drawing order (UiTree's): whether its root lies on
// a canvas, when the root woke (its place among all elements), then the child's place under
// each parent on the way down. A later place is drawn over an earlier one; a parent comes
// before its children.
struct DrawPlace {
  static constexpr int kDeepest = 32;
  std::array<std::size_t, kDeepest + 2> index{};
  int length = 0;
  auto operator<=>(const DrawPlace& o) const {
    return std::lexicographical_compare_three_way(index.begin(), index.begin() + length,
                                                  o.index.begin(), o.index.begin() + o.length);
  }
  bool operator==(const DrawPlace& o) const { return (*this <=> o) == 0; }
};

bool Shown(const GameObject& o) {
  if (!o.activeSelf() || o.isDestroyed()) return false;
  const FollowLabel* follow = o.GetComponent<FollowLabel>();
  return !follow || follow->onScreen();
}

// False when the walk over the shown interface would not reach the element.
bool PlaceOf(const RectTransform& element, DrawPlace& place) {
  std::array<const RectTransform*, DrawPlace::kDeepest> chain;
  int depth = 0;
  for (const RectTransform* r = &element; r; r = r->parentRect()) {
    if (depth == DrawPlace::kDeepest || !Shown(r->gameObject())) return false;
    chain[static_cast<std::size_t>(depth++)] = r;
  }
  const RectTransform& root = *chain[static_cast<std::size_t>(depth - 1)];
  if (!root.gameObject().activeInHierarchy()) return false;
  place.index[0] = root.canvas() != nullptr;
  place.index[1] = static_cast<std::size_t>(root.wakeOrder());
  place.length = 2;
  for (int i = depth - 2; i >= 0; --i) {
    const Transform& child = chain[static_cast<std::size_t>(i)]->transform();
    const auto& siblings = child.parent()->children();
    place.index[static_cast<std::size_t>(place.length++)] =
        static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), &child) - siblings.begin());
  }
  return true;
}

// The topmost of what is offered: the latest in drawing order, and on one element the latest
// component (an open popup's backdrop lies under its element's own components).
class Topmost {
 public:
  void Offer(Component& c, const DrawPlace& place, std::size_t rank) {
    if (_top && (place < _place || (place == _place && rank <= _rank))) return;
    _top = &c;
    _place = place;
    _rank = rank;
  }
  Component* top() const { return _top; }

 private:
  Component* _top = nullptr;
  DrawPlace _place;
  std::size_t _rank = 0;
};

// By its type's id, where a cast would compare type names for every element that is not one.
Popup* AsPopup(Component& c) {
  return ComponentTypes::IsA(c, ComponentTypes::Query<Popup>()) ? static_cast<Popup*>(&c) : nullptr;
}

std::size_t RankOn(const GameObject& o, const Component& c) {
  const auto& components = o.components();
  for (std::size_t i = 0; i < components.size(); ++i)
    if (components[i].get() == &c) return i + 1;
  return 0;
}

}  // namespace

bool UiInput::IsPointerOverUi() {
  return ElementAt(Input::mousePosition()) != nullptr;
}

// Only what takes the pointer is looked at, so the labels over the men cost nothing here however
// many there are.
Component* UiInput::ElementAt(Vec2 screenPoint) {
  Topmost topmost;
  for (Component* target : PointerTargets::All()) {
    if (target->isDestroyed()) continue;
    const RectTransform* element = target->GetComponent<RectTransform>();
    DrawPlace place;
    if (Popup* popup = AsPopup(*target)) {
      if (popup->isOpen() && element && element->GetComponent<Popup>() == popup &&
          PlaceOf(*element, place))
        topmost.Offer(*popup, place, 0);
    } else if (element && element->ScreenRect().Contains(screenPoint) &&
               PlaceOf(*element, place)) {
      topmost.Offer(*target, place, RankOn(target->gameObject(), *target));
    }
  }
  return topmost.top();
}

Button* UiInput::ButtonAt(Vec2 screenPoint) {
  Component* top = ElementAt(screenPoint);
  if (!top || AsPopup(*top)) return nullptr;
  return top->gameObject().GetComponentInParent<Button>();
}

Button* UiInput::ButtonPressedAt(Vec2 screenPoint) {
  struct Answer {
    std::uint64_t world = 0;
    int frame = -1;
    Vec2 point;
    Ref<Button> button;
  };
  static Answer last;
  std::uint64_t world = World::Get().serial();
  if (last.world != world || last.frame != Time::frameCount() || !(last.point == screenPoint))
    last = {world, Time::frameCount(), screenPoint, Ref<Button>(ButtonAt(screenPoint))};
  return last.button.TryGet();
}

Button* UiInput::FindButton(std::string_view objectName) {
  Button* found = nullptr;
  DrawPlace foundPlace;
  World::Get().ForEachObjectOfType<Button>([&](Button& b) {
    const RectTransform* element = b.GetComponent<RectTransform>();
    DrawPlace place;
    if (b.gameObject().name() != objectName || !element || element->GetComponent<Button>() != &b ||
        !b.interactable() || !PlaceOf(*element, place))
      return;
    if (!found || place < foundPlace) {
      found = &b;
      foundPlace = place;
    }
  });
  return found;
}

}  // namespace puff
