/*
 * An empty command: its type alone is the message subscribers receive.
 */
#pragma once

#include "game/util/ICommand.h"

namespace game {

class DoubleClickCommand : public ICommand {};

}  // namespace game
