/*
 * Stores a diamond for the player when a man touches it, or when other code asks for the pick-up
 * directly, as the chest does.
 */
#include "game/finish/Diamond.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/finish/FinishAnnouncements.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "game/stage/Character.h"
#include "game/util/Mediator.h"

namespace game {

void Diamond::OnTriggerEnter(puff::Collider& other) {
  // Two men reaching it in the same step collect it once.
  if (gameObject().isDestroyed()) return;
  if (other.gameObject().GetComponent<Character>()) PickUpWithUI();
}

void Diamond::PickUpWithUI() {
  PlayerPrefsWrapper::DiamodPickupWithUiUpdate(1);
  // Read before PickUp, which destroys the item; the effect and the flight across the screen both
  // start from this point.
  puff::Vec3 at = transform().position();
  PickUp(gameObject(), _vfx, at, true);
  puff::GameObject* camera = puff::World::Get().FindWithTag("MainCamera");
  puff::Camera* view = camera ? camera->GetComponent<puff::Camera>() : nullptr;
  // Without a tagged camera the diamond still counts, but no flight is announced.
  if (view) Mediator::Publish(DiamondFlew(view->WorldToScreenPoint(at)));
}

PUFF_REGISTER_COMPONENT(Diamond)

}  // namespace game
