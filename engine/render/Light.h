#pragma once
// The scene's sun: a directional light shining along its object's forward axis, and the
// ambient light that fills the shadowed sides.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vec.h"

namespace puff {

class Light : public Component {
 public:
  // The first active light of the loaded scenes, or null.
  static Light* main();

  Color color() const { return _color; }
  void SetColor(Color c) { _color = c; }
  float intensity() const { return _intensity; }
  void SetIntensity(float i) { _intensity = i; }
  Color ambientColor() const { return _ambient; }
  void SetAmbientColor(Color c) { _ambient = c; }
  Vec3 direction() const;  // where the light travels

  static void Describe(TypeBuilder<Light>& t) {
    t.Field("color", &Light::_color)
        .Field("intensity", &Light::_intensity)
        .Field("ambientColor", &Light::_ambient);
  }

 private:
  Color _color{1.0f, 0.96f, 0.88f, 1};
  float _intensity = 1;
  Color _ambient{0.6f, 0.61f, 0.65f, 1};
};

}  // namespace puff
