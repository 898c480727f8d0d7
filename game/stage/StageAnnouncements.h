#pragma once
// What the stages announce through the Mediator, for the finish and the interface above them.

#include "game/util/ICommand.h"

namespace game {

struct TouchesChanged : ICommand {
  explicit TouchesChanged(int left) : touchesLeft(left) {}
  int touchesLeft;
};
// The last stage is behind the men: the finish opens.
struct StagesOver : ICommand {};

}  // namespace game
