#pragma once
// The groups of the last selector destroyed, weights included.

#include <optional>
#include <vector>

#include "game/flow/GroupItem.h"

namespace game {

class LevelData {
 public:
  static inline std::optional<std::vector<GroupItem>> groupsSaved;
};

}  // namespace game
