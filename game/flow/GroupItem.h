#pragma once
// A range of zero-based level indices and the scenes played in it: walked in order or picked
// by weight.

#include <vector>

#include "engine/core/Reflection.h"
#include "game/flow/LevelItem.h"

namespace game {

struct GroupItem {
  bool isFoldout = false;  // editor display state only
  int lowerRange = 0;
  int upperRange = 0;
  bool randomSelection = false;
  std::vector<LevelItem> levels;

  static void Describe(puff::TypeBuilder<GroupItem>& t) {
    t.Field("isFoldout", &GroupItem::isFoldout)
        .Field("lowerRange", &GroupItem::lowerRange)
        .Field("upperRange", &GroupItem::upperRange)
        .Field("randomSelection", &GroupItem::randomSelection)
        .Field("levels", &GroupItem::levels);
  }
};

}  // namespace game
