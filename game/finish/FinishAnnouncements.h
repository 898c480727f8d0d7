#pragma once
// What the finish announces through the Mediator, for the interface above it.

#include "engine/core/math/Vec.h"
#include "game/util/ICommand.h"

namespace game {

// A picked-up diamond flies to the counter from this point of the screen.
struct DiamondFlew : ICommand {
  explicit DiamondFlew(puff::Vec3 from) : screenPoint(from) {}
  puff::Vec3 screenPoint;
};

}  // namespace game
