#pragma once
// Keeps an interface element over a world object as the main camera sees it: a man's mass
// above him, a gate's hit points. The target defaults to the nearest object above the label
// that is not an interface element. The element is not drawn while its target is behind the
// camera or gone.
//
// Where a label sits and how faded it is only show in the picture, so while nothing draws the
// world (a headless run) labels are not placed and count as off screen until they first are;
// the first frame something draws places each of them afresh, before it is drawn.
//
// Optional: the world offset grows with the target's size (a label over a man's head stays
// over it as he puffs up); the element scales with the screen like a canvas that expands to
// fit its reference resolution; a Text on it fades out between two distances from the camera;
// it stays below a band at the top of the screen, where the HUD's top row is.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Vec.h"

namespace puff {

class RectTransform;
class Text;

class FollowLabel : public Component {
 public:
  GameObject* target() const { return _target.TryGet(); }
  void SetTarget(GameObject* target) { _target = target; }
  bool onScreen() const { return _onScreen; }

  void Awake() override;
  void LateUpdate() override;
  bool LateUpdateOnlyWhileDrawn() const override { return true; }

  static void Describe(TypeBuilder<FollowLabel>& t) {
    t.Field("target", &FollowLabel::_target)
        .Field("worldOffset", &FollowLabel::_worldOffset)
        .Field("screenOffset", &FollowLabel::_screenOffset)
        .Field("offsetScalesWithTarget", &FollowLabel::_offsetScalesWithTarget)
        .Field("referenceResolution", &FollowLabel::_referenceResolution)
        .Field("fadeStart", &FollowLabel::_fadeStart)
        .Field("fadeEnd", &FollowLabel::_fadeEnd)
        .Field("topMargin", &FollowLabel::_topMargin);
  }

 private:
  // How much of the text's own alpha shows at `distance` from the camera.
  float Visibility(float distance) const;
  // Whether the label lays out in the whole screen (its parent is a world object, as a man's
  // label is) or in a canvas or rect: found when it wakes and again under a new parent, not
  // every frame.
  void FindPlacement();

  Ref<GameObject> _target;
  Vec3 _worldOffset;   // added to the target's world position before projecting
  Vec2 _screenOffset;  // in reference units (pixels when there is no reference), after projecting
  bool _offsetScalesWithTarget = false;
  Vec2 _referenceResolution;           // zero: one unit per pixel
  float _fadeStart = 0, _fadeEnd = 0;  // equal: no fading
  float _topMargin = 0;  // kept clear under the screen's safe top, for the HUD's top row
  RectTransform* _rect = nullptr;
  Text* _text = nullptr;
  const Transform* _placedUnder = nullptr;
  bool _inScreen = false;
  float _textAlpha = 1;
  bool _onScreen = false;
};

}  // namespace puff
