#pragma once
// Fits the camera's vertical field of view to the screen's height-to-width ratio, along the
// straight line through two reference points; ratios beyond them extrapolate.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace puff {
class Camera;
}

namespace game {

class ResolutionFix : public puff::Component {
 public:
  // The field of view for a screen of `width` x `height` pixels.
  float FieldOfViewFor(int width, int height) const;

  void Awake() override;
  void Start() override;

  static void Describe(puff::TypeBuilder<ResolutionFix>& t) {
    t.Field("_defaultRatio1", &ResolutionFix::_defaultRatio1)
        .Field("_defaultRatio2", &ResolutionFix::_defaultRatio2)
        .Field("_defaultfocalL1", &ResolutionFix::_defaultfocalL1)
        .Field("_defaultfocalL2", &ResolutionFix::_defaultfocalL2);
  }

 private:
  float _defaultRatio1 = 2.1642f;
  float _defaultRatio2 = 1.334f;
  float _defaultfocalL1 = 36.8228f;
  float _defaultfocalL2 = 50;
  puff::Ref<puff::Camera> _camera;
};

}  // namespace game
