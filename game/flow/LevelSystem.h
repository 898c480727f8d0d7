#pragma once
// Chooses the level scene for levels from 10 on, from the groups set in the scene. A random
// pick zeroes the chosen weight and raises the others, so no scene comes twice in a row.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/flow/GroupItem.h"

namespace game {

class LevelSystem : public puff::Component {
 public:
  // The scene for the stored level; empty when the groups hold none for it.
  std::string GetRandomLevel();
  void SaveLevelData();

  // The item that `draw` (0 to the sum of the weights) selects; a draw on the border between
  // two items selects the earlier. -1 for an empty list.
  static int ChooseIndex(const std::vector<LevelItem>& items, float draw);

  // Searched in order: where ranges overlap the earlier group wins.
  std::vector<GroupItem> groups;

  void Start() override;
  void OnDestroy() override;

  static void Describe(puff::TypeBuilder<LevelSystem>& t) {
    t.Field("groups", &LevelSystem::groups);
  }

 private:
  std::string GetLevel(int currentLevel);
  int GetGroupIndex(int currentLevel) const;
  void SetLevelsProbability();
  std::string PickByWeight(GroupItem& group);

  bool _weightsSet = false;
};

}  // namespace game
