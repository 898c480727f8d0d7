/*
 * The default behaviour of a state: a routine that ends without waiting for anything.
 */
#include "game/util/State.h"

namespace game {

puff::Routine State::Start() {
  co_return;
}

}  // namespace game
