/*
 * Projects a world target to the screen each LateUpdate and moves the label's rect to that point.
 * Awake caches the rect, the text with its starting alpha, and a target if none was set;
 * LateUpdate relies on all of them. Any step that rules the label out returns early, leaving it
 * marked off screen with its old position.
 */
#include "engine/ui/FollowLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace puff {

PUFF_REGISTER_COMPONENT(FollowLabel)

namespace {

// Looked up once per frame for all labels, not once per label.
Camera* MainCamera() {
  // The cache is shared by all labels; a camera that is null or gone is looked up again even
  // within the same frame.
  static int frame = -1;
  static Ref<Camera> camera;
  if (frame != Time::frameCount() || !camera) {
    frame = Time::frameCount();
    camera = Camera::main();
  }
  return camera.TryGet();
}

// An object that lays out no interface elements under it.
bool IsWorldObject(const GameObject& o) {
  return !o.GetComponent<RectTransform>() && !o.GetComponent<Canvas>();
}

GameObject* NearestWorldObjectAbove(const GameObject& label) {
  for (Transform* t = label.transform().parent(); t; t = t->parent())
    if (IsWorldObject(t->gameObject())) return &t->gameObject();
  return nullptr;
}

}  // namespace

void FollowLabel::Awake() {
  _rect = GetComponent<RectTransform>();
  _text = GetComponent<Text>();
  if (_text) _textAlpha = _text->color().a;
  if (!_target) _target = NearestWorldObjectAbove(gameObject());
  FindPlacement();
}

void FollowLabel::FindPlacement() {
  _placedUnder = transform().parent();
  _inScreen = !_placedUnder || IsWorldObject(_placedUnder->gameObject());
}

// With a fade from 10 to 20, distance 15 gives 0.5. An empty or reversed range returns first,
// which also avoids dividing by zero.
float FollowLabel::Visibility(float distance) const {
  if (_fadeEnd <= _fadeStart) return 1;
  return 1 - Clamp01((distance - _fadeStart) / (_fadeEnd - _fadeStart));
}

void FollowLabel::LateUpdate() {
  Camera* camera = MainCamera();
  GameObject* target = _target.TryGet();
  _onScreen = false;
  if (!camera || !target || !_rect) return;
  Vec3 offset = _worldOffset;
  if (_offsetScalesWithTarget) offset = offset * target->transform().lossyScale().y;
  Vec3 at = camera->WorldToScreenPoint(target->transform().position() + offset);
  if (at.z <= 0) return;
  float unit = 1;
  // The smaller ratio wins: a 540 x 1920 screen with a 1080 x 1920 reference gives 0.5.
  if (_referenceResolution.x > 0 && _referenceResolution.y > 0)
    unit = std::min(static_cast<float>(Screen::width()) / _referenceResolution.x,
                    static_cast<float>(Screen::height()) / _referenceResolution.y);
  if (transform().localScale() != Vec3{unit, unit, 1}) transform().SetLocalScale({unit, unit, 1});
  if (_text) {
    Color c = _text->color();
    // Starts from the alpha saved in Awake; scaling the current one would compound the fade every
    // frame.
    c.a = _textAlpha * Visibility(at.z);
    _text->SetColor(c);
    if (c.a <= 0) return;
  }
  // A target beyond the top of the screen (a gate further down the track) is not pulled in.
  if (_topMargin > 0 && at.y > static_cast<float>(Screen::height())) return;
  _onScreen = true;
  Vec2 point = Vec2{at.x, at.y} + _screenOffset * unit;
  // Screen y grows upwards, so the minimum pushes the point down: height 1920, safe top 100 and
  // margin 50 at unit 1 cap it at 1770.
  if (_topMargin > 0)
    point.y = std::min(
        point.y, static_cast<float>(Screen::height() - Screen::safeTop()) - _topMargin * unit);
  if (transform().parent() != _placedUnder) FindPlacement();
  _rect->SetAnchoredPosition(
      _inScreen ? _rect->AnchoredPositionForScreenPoint(point, RectTransform::ScreenSpace())
                : _rect->AnchoredPositionForScreenPoint(point));
}

}  // namespace puff
