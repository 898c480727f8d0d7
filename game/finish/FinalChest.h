#pragma once
// The chest behind the last finish gate: stops the finish man, pays out its coins as diamonds
// and wins the level.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/stage/AnimatorController.h"

namespace game {

class FinishMan;

class FinalChest : public puff::Component {
 public:
  void Awake() override;
  void OnTriggerEnter(puff::Collider& other) override;

  static void Describe(puff::TypeBuilder<FinalChest>& t) {
    t.Field("_chestCoinsCount", &FinalChest::_chestCoinsCount)
        .Field("_coinTemplate", &FinalChest::_coinTemplate);
  }

 private:
  puff::Routine WinCourutine(puff::Ref<FinishMan> man);

  int _chestCoinsCount = 15;
  puff::TemplateRef _coinTemplate;
  puff::Ref<AnimatorController> _animC;
  bool _isOpening = false;
};

}  // namespace game
