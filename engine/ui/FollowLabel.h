#pragma once
// Keeps an interface element over a world object as the main camera sees it: a man's mass
// above him, a gate's hit points. The target defaults to the nearest object above the label
// that is not an interface element. The element is not drawn while its target is behind the
// camera or gone.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Vec.h"

namespace puff {

class RectTransform;

class FollowLabel : public Component {
 public:
  GameObject* target() const { return _target.TryGet(); }
  void SetTarget(GameObject* target) { _target = target; }
  bool onScreen() const { return _onScreen; }

  void Awake() override;
  void LateUpdate() override;

  static void Describe(TypeBuilder<FollowLabel>& t) {
    t.Field("target", &FollowLabel::_target)
        .Field("worldOffset", &FollowLabel::_worldOffset)
        .Field("screenOffset", &FollowLabel::_screenOffset);
  }

 private:
  Ref<GameObject> _target;
  Vec3 _worldOffset;   // added to the target's world position before projecting
  Vec2 _screenOffset;  // in pixels, after projecting
  RectTransform* _rect = nullptr;
  bool _onScreen = false;
};

}  // namespace puff
