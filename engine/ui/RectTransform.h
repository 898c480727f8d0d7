#pragma once
// Places an interface element inside its parent's rectangle, as in the usual anchor model:
// the anchors pick a region of the parent, the anchored position moves the pivot from its
// reference point there, and sizeDelta is added to the anchored region's size.
//
// Interface space is y-up from the canvas's (or screen's) bottom-left, in interface units. The
// parent object gives the rectangle to lay out in: its whole canvas when it holds a Canvas, its
// own rectangle when it holds a RectTransform. An element whose parent object has neither, such
// as a label under a 3D object, is placed in the whole screen at one unit per pixel. The object's
// local scale (x, y) scales the element and its children about its pivot; its Transform position
// is not used for placement.

#include <cstdint>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Vec.h"
#include "engine/ui/Rect.h"

namespace puff {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return _anchorMin; }
  Vec2 anchorMax() const { return _anchorMax; }
  Vec2 pivot() const { return _pivot; }
  Vec2 anchoredPosition() const { return _anchoredPosition; }
  Vec3 anchoredPosition3D() const { return {_anchoredPosition.x, _anchoredPosition.y, _anchoredZ}; }
  Vec2 sizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(Vec2 v) { _anchorMin = v; }
  void SetAnchorMax(Vec2 v) { _anchorMax = v; }
  void SetPivot(Vec2 v) { _pivot = v; }
  void SetAnchoredPosition(Vec2 v) { _anchoredPosition = v; }
  void SetAnchoredPosition3D(Vec3 v);
  void SetSizeDelta(Vec2 v) { _sizeDelta = v; }

  // This element's rectangle in its parent's units, before any scale.
  Rect LayoutRect() const;
  // The rectangle on screen, in pixels from the bottom-left, scales applied.
  Rect ScreenRect() const;
  // Where the pivot is on screen, in pixels from the bottom-left.
  Vec2 ScreenPivot() const;
  // A space that elements lay out in: its rectangle and the map from it to screen pixels.
  struct Space {
    Rect rect;
    Vec2 scale{1, 1};
    Vec2 offset;
    Vec2 ToScreen(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  };
  // The whole screen at one unit per pixel: where an element lays out when its parent object
  // holds neither a canvas nor a rect.
  static Space ScreenSpace();

  // The anchored position that puts the pivot on a screen point.
  Vec2 AnchoredPositionForScreenPoint(Vec2 screenPoint) const;
  // The same in the space this element lays out in, for one that already knows it.
  Vec2 AnchoredPositionForScreenPoint(Vec2 screenPoint, const Space& parent) const;

  // The RectTransform of the parent object, if it has one.
  RectTransform* parentRect() const;
  // The canvas this element belongs to; null for elements placed in the whole screen.
  Canvas* canvas() const;

  // Every woken RectTransform, in the order they woke.
  static const PooledVector<RectTransform*>& All();
  // Where this element comes in All(), without a search: a later one woke later. 0 until it
  // wakes and once it is destroyed.
  std::uint64_t wakeOrder() const { return _wakeOrder; }

  void Awake() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("anchoredZ", &RectTransform::_anchoredZ)
        .Field("sizeDelta", &RectTransform::_sizeDelta);
  }

  // The space this element's children lay out in.
  Space ContentSpace() const;

 private:
  Space ParentSpace() const;
  // The space of an element whose object holds no canvas, laid out in `parent`.
  Space ContentSpaceIn(const Space& parent) const;
  Rect LayoutIn(const Rect& parent) const;
  // The point of the parent the anchored position is measured from, and the anchors' region.
  Vec2 AnchorReference(const Rect& parent, Vec2& regionSize) const;

  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  Vec2 _pivot{0.5f, 0.5f};
  Vec2 _anchoredPosition;
  float _anchoredZ = 0;
  Vec2 _sizeDelta{100, 100};
  std::uint64_t _wakeOrder = 0;
};

}  // namespace puff
