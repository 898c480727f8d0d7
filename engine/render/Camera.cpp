/*
 * Finds the camera the game looks through and converts between world points and screen pixels.
 * Both directions use the same tangent and aspect, so they undo each other. Axes and tangent are
 * cached in mutable members, so even const calls write to the camera and must not run on two
 * threads at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace puff {

PUFF_REGISTER_COMPONENT(Camera)

Camera* Camera::main() {
  // Asked every frame (the labels, the renderer, the bot): the index by type hands over the few
  // shown cameras, where a search by tag would walk the world's objects.
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  World::Get().ForEachObjectOfType<Camera>([&](Camera& camera) {
    if (camera.gameObject().isDestroyed()) return;
    if (!first) first = &camera;
    if (!tagged && camera.gameObject().CompareTag("MainCamera")) tagged = &camera;
  });
  return tagged ? tagged : first;
}

float Camera::aspect() const {
  // A screen without height counts as square instead of dividing by zero.
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
}

float Camera::TanHalfFieldOfView() const {
  // _tanFor starts as NaN, which differs from every number, so the first call computes. At 60
  // degrees the result is tan 30, about 0.577.
  if (_tanFor != _fieldOfView) {
    _tanFor = _fieldOfView;
    _tanHalf = std::tan(_fieldOfView * Quat::kDegToRad * 0.5f);
  }
  return _tanHalf;
}

Mat4 Camera::ViewMatrix() const { return Mat4::View(transform().position(), transform().rotation()); }

Mat4 Camera::ProjectionMatrix() const {
  return Mat4::Perspective(_fieldOfView, aspect(), _near, _far);
}

const Camera::View& Camera::CurrentView() const {
  std::uint64_t stamp = transform().hierarchyStamp();
  // The known flag covers the first call, when the initial stamp of 0 could match the transform's.
  if (!_view.known || _view.stamp != stamp) {
    Quat rot = transform().rotation();
    _view = {true, stamp, transform().position(), rot * Vec3::Forward(), rot * Vec3::Right(),
             rot * Vec3::Up()};
  }
  return _view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const View& view = CurrentView();
  Vec3 d = world - view.eye;
  float z = Dot(d, view.forward);
  float x = Dot(d, view.right);
  float y = Dot(d, view.up);
  float tanHalf = TanHalfFieldOfView();
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // A point level with the eye has no depth to divide by; a tiny one keeps the result finite.
  if (z == 0) z = 1e-6f;
  float ndcX = x / (z * tanHalf * aspect());
  float ndcY = y / (z * tanHalf);
  // Maps -1..1 to pixels: on a width of 1080, ndcX 0.5 lands at 810. Behind the camera the
  // negative z mirrors x and y, so callers need to check z before using them.
  return {(ndcX + 1) * 0.5f * w, (ndcY + 1) * 0.5f * h, z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float ndcX = screen.x / w * 2 - 1, ndcY = screen.y / h * 2 - 1;
  float tanHalf = TanHalfFieldOfView();
  Quat rot = transform().rotation();
  // The point under the pixel at depth 1, turned into world axes; the screen's centre gives (0, 0,
  // 1), straight ahead.
  Vec3 dir = rot * Vec3{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1};
  return {transform().position(), dir.Normalized()};
}

}  // namespace puff
