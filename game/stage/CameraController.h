#pragma once
// Follows the finish man once the men reach the finish: smoothly, at the camera's own height,
// a fixed distance behind him along the track.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace game {

class CameraController : public puff::Component {
 public:
  // Follows `playerTransform` from the next frame on, `offsetZ` behind it along z.
  void EndGame(puff::Transform& playerTransform, float offsetZ);

  void Update() override;

  static void Describe(puff::TypeBuilder<CameraController>& t) {
    t.Field("_playerTransfotm", &CameraController::_playerTransfotm);
  }

 private:
  puff::Ref<puff::GameObject> _playerTransfotm;
  float _offsetZ = 0;
};

}  // namespace game
