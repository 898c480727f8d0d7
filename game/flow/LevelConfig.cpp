/*
 * Expands a short list of level bands into one entry per level, once, on first use, and looks up
 * the stored level in it.
 */
#include "game/flow/LevelConfig.h"

#include <algorithm>

#include "game/flow/PlayerPrefsWrapper.h"

namespace game {

const std::map<int, Config>& LevelConfig::LvlConfig() {
  static const std::map<int, Config> table = [] {
    struct Band {
      int first, last, remainingFood;
      std::array<int, 2> maxFoodPerThrow;
    };
    // The band {5, 8, 15, {1, 3}} gives levels 5 to 8 the same settings. Bands must start at 1 and
    // leave no gaps, because GetCurrentConfig takes the table's size as its last level.
    constexpr Band kBands[] = {{1, 4, 10, {1, 2}},   {5, 8, 15, {1, 3}},   {9, 12, 20, {2, 3}},
                               {13, 16, 25, {2, 4}}, {17, 20, 30, {3, 4}}, {21, 25, 40, {4, 5}}};
    std::map<int, Config> entries;
    for (const Band& band : kBands)
      for (int level = band.first; level <= band.last; ++level)
        entries.emplace(level, Config(band.remainingFood, band.maxFoodPerThrow));
    return entries;
  }();
  return table;
}

const Config& LevelConfig::GetCurrentConfig() {
  const auto& table = LvlConfig();
  // A stored level of 30 becomes 25 and 0 becomes 1, so at() finds an entry.
  int level = std::clamp(PlayerPrefsWrapper::Level(), 1, static_cast<int>(table.size()));
  return table.at(level);
}

}  // namespace game
