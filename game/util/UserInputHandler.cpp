/*
 * Reads button 0 on each update and publishes clicks. Single clicks come at the release and double
 * clicks at the second press, from separate fields, so a quick double press can give both.
 */
#include "game/util/UserInputHandler.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/util/DoubleClickCommand.h"
#include "game/util/Mediator.h"
#include "game/util/SingleClickCommand.h"

namespace game {

void UserInputHandler::Update() {
  OneTapHandle();
  DoubleTapHandle();
}

void UserInputHandler::OneTapHandle() {
  if (puff::Input::GetMouseButtonDown(0)) _timer = 0;
  if (puff::Input::GetMouseButton(0)) _timer += puff::Time::deltaTime();
  if (puff::Input::GetMouseButtonUp(0)) _elapsedTime = _timer;
  if (_elapsedTime <= _thresholdOneTap) {
    Mediator::Publish(SingleClickCommand());
    // Back to infinity, or the same press would be published again on the next update.
    _elapsedTime = std::numeric_limits<float>::infinity();
  }
}

void UserInputHandler::DoubleTapHandle() {
  if (puff::Input::GetMouseButtonDown(0)) {
    _clicked += 1;
    if (_clicked == 1) _clickTime = puff::Time::time();
  }
  // Counted from the first press: with the default 0.4, presses at 1.0 and 1.3 s make a double
  // click.
  float sinceFirst = puff::Time::time() - _clickTime;
  if (_clicked > 1 && sinceFirst < _thresholdDoubleTap) {
    Mediator::Publish(DoubleClickCommand());
    _clicked = 0;
    _clickTime = 0;
    return;
  }
  if (_clicked > 2 || sinceFirst > _thresholdDoubleTap) _clicked = 0;
}

PUFF_REGISTER_COMPONENT(UserInputHandler)

}  // namespace game
