#include "game/flow/LevelSystem.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/flow/LevelData.h"
#include "game/flow/PlayerPrefsWrapper.h"

namespace game {
namespace {

constexpr float kWeightGain = 0.0001f;

// Floats as the default stream prints them.
std::string Text(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

int Cycle(int index, int count) {
  return ((index % count) + count) % count;
}

}  // namespace

// The scene manager may pick before this first frame: the weights are then set at that pick,
// and this first frame must not undo it.
void LevelSystem::Start() {
  if (!_weightsSet) SetLevelsProbability();
}

void LevelSystem::OnDestroy() {
  SaveLevelData();
}

std::string LevelSystem::GetRandomLevel() {
  if (!_weightsSet) SetLevelsProbability();
  return GetLevel(PlayerPrefsWrapper::Level() - 1);
}

void LevelSystem::SaveLevelData() {
  LevelData::groupsSaved = groups;
}

void LevelSystem::SetLevelsProbability() {
  for (GroupItem& group : groups)
    for (LevelItem& item : group.levels) item.probability = 1;
  _weightsSet = true;
}

int LevelSystem::GetGroupIndex(int currentLevel) const {
  for (std::size_t g = 0; g < groups.size(); ++g)
    if (groups[g].lowerRange <= currentLevel && currentLevel <= groups[g].upperRange)
      return static_cast<int>(g);
  return -1;
}

std::string LevelSystem::GetLevel(int currentLevel) {
  const std::string where = "level selector: level index " + std::to_string(currentLevel);
  if (groups.empty()) {
    puff::Log::Error(where + ": the selector has no groups");
    return "";
  }
  int g = GetGroupIndex(currentLevel);
  bool outside = g < 0;
  if (outside) {
    puff::Log::Error(where + " lies in no group; the last group's cycle is used");
    g = static_cast<int>(groups.size()) - 1;
  }
  GroupItem& group = groups[g];
  if (group.levels.empty()) {
    puff::Log::Error(where + ": group " + std::to_string(g) + " holds no level");
    return "";
  }
  if (group.randomSelection) return PickByWeight(group);
  int count = static_cast<int>(group.levels.size());
  // The first group is walked from its own start; later groups repeat as a cycle.
  int i = g == 0 && !outside ? currentLevel - 1 : Cycle(currentLevel, count);
  if (i < 0 || i >= count) {
    puff::Log::Error(where + ": group " + std::to_string(g) + " has no item at position " +
                     std::to_string(i) + "; its cycle is used");
    i = Cycle(currentLevel, count);
  }
  return group.levels[i].level;
}

std::string LevelSystem::PickByWeight(GroupItem& group) {
  float sum = 0;
  for (const LevelItem& item : group.levels) sum += item.probability;
  float draw = puff::Random::Range(0.0f, sum);
  puff::Log::Message("probabilitySumm = " + Text(sum) + " rnd = " + Text(draw));
  int chosen = ChooseIndex(group.levels, draw);
  for (LevelItem& item : group.levels) item.probability += kWeightGain;
  group.levels[chosen].probability = 0;
  return group.levels[chosen].level;
}

int LevelSystem::ChooseIndex(const std::vector<LevelItem>& items, float draw) {
  float accumulated = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    float next = accumulated + items[i].probability;
    puff::Log::Message("curProbAccum = " + Text(accumulated) +
                       " curProbAccum + i.p = " + Text(next));
    if (accumulated <= draw && draw <= next) return static_cast<int>(i);
    accumulated = next;
  }
  // Only a draw beyond the sum gets here; the last item is the nearest.
  return static_cast<int>(items.size()) - 1;
}

PUFF_REGISTER_COMPONENT(LevelSystem)

}  // namespace game
