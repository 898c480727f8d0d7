#pragma once
// The win confetti: every active particle effect on this object and below it. The object keeps
// in front of the main camera, as an effect of the screen rather than of the track.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/flow/FlowAnnouncements.h"
#include "game/util/MediatorSubscription.h"

namespace puff {
class Camera;
}

namespace game {

class UIeffects : public puff::Component {
 public:
  void FireConfeti();

  void Awake() override;
  void LateUpdate() override;

  static void Describe(puff::TypeBuilder<UIeffects>& t) {
    t.Field("_distance", &UIeffects::_distance).Method("FireConfeti", &UIeffects::FireConfeti);
  }

 private:
  void OnLevelWon(const LevelWon&) { FireConfeti(); }

  float _distance = 8;              // in front of the camera, world units
  puff::Ref<puff::Camera> _camera;  // looked up again once a level scene has taken it along
  MediatorSubscription<LevelWon> _won;
};

}  // namespace game
