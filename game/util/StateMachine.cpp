#include "game/util/StateMachine.h"

#include <stdexcept>

namespace game {

void StateMachine::SetState(std::shared_ptr<State> state) {
  if (!state) throw std::invalid_argument("state: no state given");
  // Entries of ended routines go only here, so an ended state can stay owned until the next call.
  std::erase_if(_running, [](const auto& entry) { return !entry.second.IsRunning(); });
  CurrentState = std::move(state);
  puff::RoutineHandle handle = StartCoroutine(CurrentState->Start());
  // A routine that has already ended needs no owner.
  if (handle.IsRunning()) _running.emplace_back(CurrentState, handle);
}

}  // namespace game
