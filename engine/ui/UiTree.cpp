/*
 * Visits the shown elements parent first, then children in sibling order; a hidden element cuts
 * off its whole subtree.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/GameObject.h"
#include "engine/ui/FollowLabel.h"
#include "engine/ui/RectTransform.h"

namespace puff {

namespace {

bool Shown(const GameObject& o) {
  if (!o.activeSelf() || o.isDestroyed()) return false;
  const FollowLabel* follow = o.GetComponent<FollowLabel>();
  return !follow || follow->onScreen();
}

void Visit(RectTransform& element, const std::function<void(RectTransform&)>& visit) {
  if (!Shown(element.gameObject())) return;
  visit(element);
  for (Transform* child : element.transform().children())
    if (RectTransform* r = child->gameObject().GetComponent<RectTransform>()) Visit(*r, visit);
}

}  // namespace

void UiTree::Walk(const std::function<void(RectTransform&)>& visit) {
  // Roots outside any canvas come first, then those on one, each group in wake order. The visitor
  // must not wake or destroy a RectTransform, as that changes the list being iterated.
  for (bool onCanvas : {false, true})
    for (RectTransform* element : RectTransform::All()) {
      if (element->parentRect() || (element->canvas() != nullptr) != onCanvas) continue;
      if (element->gameObject().activeInHierarchy()) Visit(*element, visit);
    }
}

}  // namespace puff
