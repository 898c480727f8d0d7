#pragma once
// The fixed table of per-level settings for levels 1 to 25; later levels use the last entry.

#include <map>

#include "game/flow/Config.h"

namespace game {

class LevelConfig {
 public:
  static const std::map<int, Config>& LvlConfig();
  // The entry of the stored level.
  static const Config& GetCurrentConfig();
};

}  // namespace game
