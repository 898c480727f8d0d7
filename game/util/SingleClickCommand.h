/*
 * An empty message type: UserInputHandler publishes it after a short press, and the type alone is
 * the news.
 */
#pragma once

#include "game/util/ICommand.h"

namespace game {

class SingleClickCommand : public ICommand {};

}  // namespace game
