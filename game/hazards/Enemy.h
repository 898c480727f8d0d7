#pragma once
// A hazard that keeps moving at one speed, turned by whatever it runs into.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "game/stage/StageHazard.h"

namespace game {

class Enemy : public StageHazard {
 public:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const puff::Collision& collision) override;

  static void Describe(puff::TypeBuilder<Enemy>& t) { t.Field("_moveSpeed", &Enemy::_moveSpeed); }

 private:
  puff::Routine AddForceCor();

  float _moveSpeed = 3;
  puff::Ref<puff::Rigidbody> _rb;
  puff::Vec3 _zxVelocity;
};

}  // namespace game
