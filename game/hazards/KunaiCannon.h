#pragma once
// Shoots a blade along its own up axis at a fixed interval.

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"

namespace game {

class KunaiCannon : public puff::Component {
 public:
  // Returns the blade, so that its first position can be checked.
  puff::GameObject& Shot();

  void Update() override;

  // For players who time their men against the blades.
  float SecondsToNextShot() const { return std::max(0.0f, _pauseBetveenShot - _timer); }
  float PauseBetweenShots() const { return _pauseBetveenShot; }
  float ShotForce() const { return _shotForce; }

  static void Describe(puff::TypeBuilder<KunaiCannon>& t) {
    t.Field("_kunaiTemplate", &KunaiCannon::_kunaiTemplate)
        .Field("_pauseBetveenShot", &KunaiCannon::_pauseBetveenShot)
        .Field("_shotForce", &KunaiCannon::_shotForce);
  }

 private:
  puff::TemplateRef _kunaiTemplate;
  float _pauseBetveenShot = 1;
  float _shotForce = 3;
  float _timer = 0;
};

}  // namespace game
