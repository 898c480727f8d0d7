#include "game/presentation/RectMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTween.h"

namespace game {

void RectMenu::Record() {
  if (_rect) return;
  _rect = gameObject().GetComponent<puff::RectTransform>();
  if (_rect) _startPos = _rect->anchoredPosition();
}

void RectMenu::MoveTo(puff::Vec2 anchoredPosition, float duration) {
  Record();
  puff::RectTransform* rect = _rect.TryGet();
  if (!rect) return;
  _move.Kill();
  if (duration <= 0) {
    rect->SetAnchoredPosition(anchoredPosition);
    return;
  }
  _move = puff::RectTween::AnchorPos(*rect, anchoredPosition, duration).SetUpdate(true);
}

}  // namespace game
