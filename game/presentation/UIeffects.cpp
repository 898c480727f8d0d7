/*
 * Plays the particle effects under this object on a win, and in LateUpdate places the object on
 * the main camera's line of sight.
 */
#include "game/presentation/UIeffects.h"

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void UIeffects::FireConfeti() {
  puff::PooledVector<puff::ParticleSystem*> effects;
  gameObject().GetComponentsInChildren(effects);
  for (puff::ParticleSystem* effect : effects) effect->Play();
}

// Every win fires the confetti.
void UIeffects::Awake() { _won = MediatorSubscription<LevelWon>({*this, &UIeffects::OnLevelWon}); }

// CameraController moves its object in Update; following in LateUpdate picks up that move in the
// same frame.
void UIeffects::LateUpdate() {
  if (!_camera) _camera = puff::Camera::main();
  const puff::Camera* camera = _camera.TryGet();
  if (!camera) return;
  const puff::Transform& view = camera->transform();
  // With the camera at the origin looking along +z and _distance at 8, the object lands at z = 8.
  transform().SetPosition(view.position() + view.forward() * _distance);
  transform().SetRotation(view.rotation());
}

PUFF_REGISTER_COMPONENT(UIeffects)

}  // namespace game
