#pragma once
// A perspective camera. The camera tagged "MainCamera" is the one the game sees through.

#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Mat4.h"
#include "engine/core/math/Ray.h"

namespace puff {

class Camera : public Component {
 public:
  // The first active camera on an object tagged "MainCamera", else the first active camera.
  static Camera* main();

  float fieldOfView() const { return _fieldOfView; }  // vertical, degrees
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float nearClipPlane() const { return _near; }
  float farClipPlane() const { return _far; }
  Color backgroundColor() const { return _background; }

  // Screen points are pixels from the bottom-left corner; z of the result is the distance
  // along the camera's forward axis (negative behind the camera).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Ray ScreenPointToRay(Vec2 screen) const;

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  float aspect() const;
  // tan(fieldOfView / 2), worked out again only when the field of view changes.
  float TanHalfFieldOfView() const;

  static void Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::_fieldOfView)
        .Field("nearClipPlane", &Camera::_near)
        .Field("farClipPlane", &Camera::_far)
        .Field("backgroundColor", &Camera::_background);
  }

 private:
  // The camera's place and axes in the world, worked out again only when its transform or one
  // above it changes: every label over a man projects through them each frame.
  struct View {
    bool known = false;
    std::uint64_t stamp = 0;
    Vec3 eye, forward, right, up;
  };
  const View& CurrentView() const;

  float _fieldOfView = 60;
  float _near = 0.3f;
  float _far = 1000;
  Color _background{0.55f, 0.78f, 0.95f, 1};
  mutable float _tanFor = std::numeric_limits<float>::quiet_NaN();
  mutable float _tanHalf = 0;
  mutable View _view;
};

}  // namespace puff
