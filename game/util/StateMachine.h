#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/util/State.h"

namespace game {

// Runs each state set on it as a routine of its own; setting a state does not stop the routine
// of the one before.
class StateMachine : public puff::Component {
 public:
  void SetState(std::shared_ptr<State> state);

 protected:
  StateMachine() = default;

  std::shared_ptr<State> CurrentState;

 private:
  // States stay alive while their routines run, even after they were replaced.
  std::vector<std::pair<std::shared_ptr<State>, puff::RoutineHandle>> _running;
};

}  // namespace game
