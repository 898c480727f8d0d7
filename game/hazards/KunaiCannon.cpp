/*
 * Adds up frame time until _pauseBetveenShot is reached, then creates a blade at the cannon's
 * position, turns and scales it, and pushes it once. The timer starts at zero, so the first shot
 * comes after a full pause.
 */
#include "game/hazards/KunaiCannon.h"

#include "engine/core/Contract.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {

constexpr puff::Vec3 kBladeScale{1.8932f, 1.8932f, 1.2919f};

}  // namespace

void KunaiCannon::Update() {
  _timer += puff::Time::deltaTime();
  if (_timer < _pauseBetveenShot) return;
  Shot();
  // Time beyond the pause is dropped: with a pause of 1 s and frames of 0.3 s, a shot comes every
  // 1.2 s.
  _timer = 0;
}

puff::GameObject& KunaiCannon::Shot() {
  puff::Transform& cannon = transform();
  const puff::Template& bladeTemplate =
      puff::Require(_kunaiTemplate.get(), *this, "a _kunaiTemplate to shoot",
                    "Set _kunaiTemplate to the blade's template");
  puff::GameObject& blade = puff::World::Get().Instantiate(bladeTemplate, cannon.position());
  puff::Transform& t = blade.transform();
  // The blade faces against the cannon's up axis and is pushed backwards below, so the two minus
  // signs cancel and it flies along cannon.up().
  t.SetRotation(puff::Quat::LookRotation(-cannon.up()));
  puff::Vec3 s = cannon.localScale();
  t.SetLocalScale({s.x * kBladeScale.x, s.y * kBladeScale.y, s.z * kBladeScale.z});
  puff::Require(blade.GetComponent<puff::Rigidbody>(), *this, "a blade with a Rigidbody",
                "Give _kunaiTemplate's root a Rigidbody")
      .AddForce(-t.forward() * _shotForce, puff::ForceMode::Impulse);
  return blade;
}

PUFF_REGISTER_COMPONENT(KunaiCannon)

}  // namespace game
