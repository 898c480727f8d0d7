#pragma once
// How a man looks beyond his rules: his body rounds out with his mass and breathes while the
// finger puffs him up, his sleeves wear his body's colour, and his mass label gives way to the
// gate's while he pushes. Only children without colliders are touched, so the look never
// changes how he moves or collides. All of it follows only while something draws the world;
// the first drawn frame brings it up to date.

#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

namespace game {

class Character;

class ManLook : public puff::Component {
 public:
  void Awake() override;
  void LateUpdate() override;
  bool LateUpdateOnlyWhileDrawn() const override { return true; }

  // How round the body is at `mass`: from 0 for a quick tap towards 1 for a heavy man.
  static float Roundness(float mass);

  static void Describe(puff::TypeBuilder<ManLook>& t) {
    t.Field("_torso", &ManLook::_torso)
        .Field("_body", &ManLook::_body)
        .Field("_arms", &ManLook::_arms)
        .Field("_sleeves", &ManLook::_sleeves)
        .Field("_massLabel", &ManLook::_massLabel);
  }

 private:
  void Puff(float roundness, float breath);
  void DressSleeves();
  void ShowMassLabel(bool shown);

  puff::Ref<puff::GameObject> _torso;
  puff::Ref<puff::Renderer> _body;
  puff::PooledVector<puff::Ref<puff::GameObject>> _arms;  // kept at the rounded body's sides
  puff::PooledVector<puff::Vec3> _armPlaces;
  puff::PooledVector<puff::Ref<puff::Renderer>> _sleeves;
  puff::Ref<puff::GameObject> _massLabel;
  puff::Ref<Character> _man;
  puff::Vec3 _torsoScale{1, 1, 1};
  const puff::Material* _dressed = nullptr;
  float _lastRoundness = -1;
  float _lastBreath = -1;
  bool _labelShown = false;
};

}  // namespace game
