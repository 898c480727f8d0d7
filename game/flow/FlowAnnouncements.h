#pragma once
// What the referee and the progress store announce through the Mediator. The interface listens;
// flow never reaches into it.

#include "game/util/ICommand.h"

namespace game {

struct LevelWon : ICommand {};
struct LevelFailed : ICommand {};
// A new attempt begins: flags cleared, the interface is to be reset.
struct GameReloaded : ICommand {};
// The stored diamond count changed.
struct DiamondsChanged : ICommand {};

}  // namespace game
