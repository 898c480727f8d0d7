#pragma once

#include "engine/core/Routine.h"

namespace game {

// One state of a StateMachine; its behaviour is the routine Start returns.
class State {
 public:
  virtual ~State() = default;
  virtual puff::Routine Start();

 protected:
  State() = default;
};

}  // namespace game
