#pragma once
// Turns short presses of the primary pointer into SingleClickCommand and two presses in quick
// succession into DoubleClickCommand, published through Mediator.

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class UserInputHandler : public puff::Component {
 public:
  void Update() override;

  static void Describe(puff::TypeBuilder<UserInputHandler>& t) {
    t.Field("_thresholdOneTap", &UserInputHandler::_thresholdOneTap)
        .Field("_thresholdDoubleTap", &UserInputHandler::_thresholdDoubleTap);
  }

 private:
  void OneTapHandle();
  void DoubleTapHandle();

  float _timer = 0;
  float _elapsedTime = std::numeric_limits<float>::infinity();  // no press to report
  float _thresholdOneTap = 0.15f;
  float _thresholdDoubleTap = 0.4f;
  float _clicked = 0;
  float _clickTime = 0;
};

}  // namespace game
