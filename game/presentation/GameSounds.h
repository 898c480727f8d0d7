#pragma once
// The sounds of the game as a whole, played as its state changes: a ding for every diamond
// stored, a fanfare when the win menu opens and a falling one when the fail menu does.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class GameSounds : public puff::Component {
 public:
  void Start() override;
  void LateUpdate() override;

 private:
  int _diamonds = 0;
  bool _winShown = false, _failShown = false;
};

}  // namespace game
