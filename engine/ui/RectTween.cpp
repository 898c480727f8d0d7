/*
 * Builds tweens that read and write an element's anchored position through a getter and setter
 * pair, and links each to the element's object.
 */
#include "engine/ui/RectTween.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace puff {

Vec3Property RectTween::AnchoredPosition(RectTransform& rect) {
  // The lambdas hold a bare pointer, so a tween made directly from this property must not outlive
  // the element.
  RectTransform* r = &rect;
  return {[r] { return r->anchoredPosition3D(); }, [r](Vec3 v) { r->SetAnchoredPosition3D(v); }};
}

Tween RectTween::AnchorPos(RectTransform& rect, Vec2 to, float duration) {
  // The target takes the current z, so only x and y move.
  return Tween::To(AnchoredPosition(rect), {to.x, to.y, rect.anchoredPosition3D().z}, duration)
      .SetLink(rect.gameObject());
}

Tween RectTween::JumpAnchorPos(RectTransform& rect, Vec2 to, float power, int numJumps,
                               float duration) {
  Vec3 end{to.x, to.y, rect.anchoredPosition3D().z};
  return Tween::Jump(AnchoredPosition(rect), end, power, numJumps, duration)
      .SetLink(rect.gameObject());
}

Tween RectTween::ShakeAnchorPos(RectTransform& rect, float duration, float strength, int vibrato,
                                float randomness, bool fadeOut) {
  // Zero strength on z keeps the shake in the plane.
  return Tween::Shake(AnchoredPosition(rect), duration, {strength, strength, 0}, vibrato,
                      randomness, fadeOut)
      .SetLink(rect.gameObject());
}

}  // namespace puff
