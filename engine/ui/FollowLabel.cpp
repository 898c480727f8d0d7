#include "engine/ui/FollowLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace puff {

PUFF_REGISTER_COMPONENT(FollowLabel)

namespace {

// Looked up once per frame for all labels: finding the main camera scans the scene.
Camera* MainCamera() {
  static int frame = -1;
  static Ref<Camera> camera;
  if (frame != Time::frameCount() || !camera) {
    frame = Time::frameCount();
    camera = Camera::main();
  }
  return camera.TryGet();
}

GameObject* NearestWorldObjectAbove(const GameObject& label) {
  for (Transform* t = label.transform().parent(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (!o.GetComponent<RectTransform>() && !o.GetComponent<Canvas>()) return &o;
  }
  return nullptr;
}

}  // namespace

void FollowLabel::Awake() {
  _rect = GetComponent<RectTransform>();
  if (!_target) _target = NearestWorldObjectAbove(gameObject());
}

void FollowLabel::LateUpdate() {
  Camera* camera = MainCamera();
  GameObject* target = _target.TryGet();
  _onScreen = false;
  if (!camera || !target || !_rect) return;
  Vec3 at = camera->WorldToScreenPoint(target->transform().position() + _worldOffset);
  if (at.z <= 0) return;
  _onScreen = true;
  _rect->SetAnchoredPosition(
      _rect->AnchoredPositionForScreenPoint(Vec2{at.x, at.y} + _screenOffset));
}

}  // namespace puff
