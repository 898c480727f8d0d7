/*
 * Works out where an element lies each time it is asked, caching nothing, so a changed anchor,
 * size or local scale shows in the next query. A query climbs the parents to a canvas, or to the
 * whole screen, and builds each Space from the one above on the way back. Rectangles stay in
 * unscaled units; scales gather only in the Space's map to pixels. Apart from this, a shared list
 * holds raw pointers to woken elements, from Awake until OnDestroy.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace puff {

PUFF_REGISTER_COMPONENT(RectTransform)

namespace {

// Room for this many elements is made with the first; more still work, drawing from the pool.
constexpr std::size_t kElementsRoom = 512;

PooledVector<RectTransform*>& Registry() {
  static PooledVector<RectTransform*> all = [] {
    PooledVector<RectTransform*> made;
    made.reserve(kElementsRoom);
    return made;
  }();
  return all;
}

constexpr Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

// The offset is zero and the scale is the canvas's own, so nothing above a canvas affects what
// lies inside it.
RectTransform::Space CanvasSpace(const Canvas& canvas) {
  float s = canvas.scaleFactor();
  Vec2 size = canvas.size();
  return {Rect{0, 0, size.x, size.y}, {s, s}, {}};
}

}  // namespace

RectTransform::Space RectTransform::ScreenSpace() {
  return {Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
          {1, 1},
          {}};
}

void RectTransform::Awake() {
  static std::uint64_t woken = 0;
  Registry().push_back(this);
  // Counts from 1, leaving 0 to mean "not in the list", and never reuses a number.
  _wakeOrder = ++woken;
}

void RectTransform::OnDestroy() {
  if (_wakeOrder == 0) return;
  auto& all = Registry();
  // Closes the gap while keeping the others in order, so the list stays sorted by wake order.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  _wakeOrder = 0;
}

const PooledVector<RectTransform*>& RectTransform::All() {
  return Registry();
}

void RectTransform::SetAnchoredPosition3D(Vec3 v) {
  _anchoredPosition = {v.x, v.y};
  _anchoredZ = v.z;
}

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

// Equal anchors give an empty region, and the reference is then the anchor point whatever the
// pivot.
Vec2 RectTransform::AnchorReference(const Rect& parent, Vec2& regionSize) const {
  Vec2 low = parent.min() + Mul(parent.size(), _anchorMin);
  regionSize = Mul(parent.size(), _anchorMax - _anchorMin);
  return low + Mul(regionSize, _pivot);
}

// For a 200 by 100 parent at the origin, centred anchors and pivot, position (10, 0) and sizeDelta
// (100, 100), the pivot lands on (110, 50) and the corner on (60, 0).
Rect RectTransform::LayoutIn(const Rect& parent) const {
  Vec2 region;
  Vec2 pivotAt = AnchorReference(parent, region) + _anchoredPosition;
  Vec2 size = region + _sizeDelta;
  Vec2 min = pivotAt - Mul(size, _pivot);
  return {min.x, min.y, size.x, size.y};
}

RectTransform::Space RectTransform::ParentSpace() const {
  Transform* parent = transform().parent();
  if (!parent) return ScreenSpace();
  // One walk over the parent's components: a canvas there wins over a rect.
  const RectTransform* rect = nullptr;
  for (const auto& c : parent->gameObject().components()) {
    if (c->isDestroyed()) continue;
    if (ComponentTypes::IsA(*c, ComponentTypes::Query<Canvas>()))
      return CanvasSpace(static_cast<const Canvas&>(*c));
    // Keeps the first rect but walks on, since a canvas may come later.
    if (!rect && ComponentTypes::IsA(*c, ComponentTypes::Query<RectTransform>()))
      rect = static_cast<const RectTransform*>(c.get());
  }
  // The walk found no canvas there, so the rect's own space is asked without looking again.
  return rect ? rect->ContentSpaceIn(rect->ParentSpace()) : ScreenSpace();
}

RectTransform::Space RectTransform::ContentSpace() const {
  if (const Canvas* c = GetComponent<Canvas>()) return CanvasSpace(*c);
  return ContentSpaceIn(ParentSpace());
}

RectTransform::Space RectTransform::ContentSpaceIn(const Space& parent) const {
  Rect layout = LayoutIn(parent.rect);
  Vec3 local = transform().localScale();
  Vec2 scale{local.x, local.y};
  // Scaling about the pivot: p -> pivot + (p - pivot) * scale, then the parent's map.
  Vec2 pivotAt = layout.min() + Mul(layout.size(), _pivot);
  // The part of the map that keeps the pivot still. With the pivot at 100, scale 2, parent scale 3
  // and offset 10, it is -100; the new offset is -290, and 100 * 6 - 290 gives 310, as the
  // parent's map does.
  Vec2 fixed = Mul(pivotAt, Vec2{1 - scale.x, 1 - scale.y});
  return {layout, Mul(scale, parent.scale), parent.offset + Mul(fixed, parent.scale)};
}

Rect RectTransform::LayoutRect() const {
  if (const Canvas* c = GetComponent<Canvas>()) return CanvasSpace(*c).rect;
  return LayoutIn(ParentSpace().rect);
}

Rect RectTransform::ScreenRect() const {
  Space s = ContentSpace();
  // A negative scale swaps the corners, so they are sorted again below.
  Vec2 a = s.ToScreen(s.rect.min()), b = s.ToScreen(s.rect.max());
  return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                      {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Vec2 RectTransform::ScreenPivot() const {
  Space s = ContentSpace();
  return s.ToScreen(s.rect.min() + Mul(s.rect.size(), _pivot));
}

Vec2 RectTransform::AnchoredPositionForScreenPoint(Vec2 screenPoint) const {
  return AnchoredPositionForScreenPoint(screenPoint, ParentSpace());
}

Vec2 RectTransform::AnchoredPositionForScreenPoint(Vec2 screenPoint, const Space& parent) const {
  if (parent.scale.x == 0 || parent.scale.y == 0) return _anchoredPosition;  // collapsed parent
  // Reverses ToScreen: at scale 2 and offset 10, pixel 210 is unit 100. The element's own scale is
  // left out because it does not move the pivot.
  Vec2 local{(screenPoint.x - parent.offset.x) / parent.scale.x,
             (screenPoint.y - parent.offset.y) / parent.scale.y};
  Vec2 region;
  return local - AnchorReference(parent.rect, region);
}

}  // namespace puff
