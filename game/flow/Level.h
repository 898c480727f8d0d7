#pragma once
// The level object being played and whether it was completed; the menus clear the object
// when they leave or switch the level.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class Level {
 public:
  static puff::GameObject* CurrentLevel() { return _currentLevel.TryGet(); }
  static void SetCurrentLevel(puff::GameObject* level) { _currentLevel = level; }
  static bool IsLevelCompleted() { return _isLevelCompleted; }
  static void SetIsLevelCompleted(bool value) { _isLevelCompleted = value; }

 private:
  static inline puff::Ref<puff::GameObject> _currentLevel;
  static inline bool _isLevelCompleted = false;
};

}  // namespace game
