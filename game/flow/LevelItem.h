#pragma once
// One level scene of a selector group and its weight in a random pick.

#include <string>

#include "engine/core/Reflection.h"

namespace game {

struct LevelItem {
  std::string level;
  float probability = 0;

  static void Describe(puff::TypeBuilder<LevelItem>& t) {
    t.Field("level", &LevelItem::level).Field("probability", &LevelItem::probability);
  }
};

}  // namespace game
