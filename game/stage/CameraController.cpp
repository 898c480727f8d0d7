#include "game/stage/CameraController.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void CameraController::EndGame(puff::Transform& playerTransform, float offsetZ) {
  _playerTransfotm = &playerTransform.gameObject();
  _offsetZ = offsetZ;
}

// Closes a share of the gap each frame that grows with the frame time.
void CameraController::Update() {
  puff::GameObject* followed = _playerTransfotm.TryGet();
  if (!followed) return;
  puff::Vec3 current = transform().position();
  puff::Vec3 player = followed->transform().position();
  puff::Vec3 target{player.x, current.y, player.z - _offsetZ};
  float t = std::clamp(2 * puff::Time::deltaTime(), 0.0f, 1.0f);
  transform().SetPosition(current + (target - current) * t);
}

PUFF_REGISTER_COMPONENT(CameraController)

}  // namespace game
