/*
 * Checks how the level selector maps a level index to a scene name, either by walking through a
 * group or by a weighted random draw. Selector builds the component and runs its first frame,
 * which sets the weights to 1; LevelAtIndex then stores the matching progress and asks for a
 * level. Draws change the weights inside the component's own groups, so the order of calls within
 * a test matters.
 */
#include <gtest/gtest.h>

#include "engine/core/CaptureSink.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/LevelData.h"
#include "game/flow/LevelSystem.h"

namespace game {
namespace {

// Names the items L0, L1 and so on by position.
std::vector<LevelItem> Items(std::initializer_list<float> weights) {
  std::vector<LevelItem> items;
  for (float w : weights) items.push_back({"L" + std::to_string(items.size()), w});
  return items;
}

// Builds a group that is walked in order, with levels named after its lower bound: Walked(20, 30,
// 4) holds "20-0" to "20-3".
GroupItem Walked(int lower, int upper, int count) {
  GroupItem g{false, lower, upper, false, {}};
  for (int i = 0; i < count; ++i)
    g.levels.push_back({std::to_string(lower) + "-" + std::to_string(i), 0});
  return g;
}

class LevelSystemTest : public ::testing::Test {
 protected:
  LevelSystem& Selector(std::vector<GroupItem> groups) {
    auto& s = env.world().CreateObject("Selector").AddComponent<LevelSystem>();
    s.groups = std::move(groups);
    env.Frames(1);  // first frame: every weight 1
    return s;
  }
  // The index counts from 0 and the stored level from 1. The highest level is raised to 1000
  // first, because reading would otherwise cap the level and ask for another index.
  std::string LevelAtIndex(LevelSystem& s, int index) {
    PlayerPrefsWrapper::SetMaxLevelReached(1000);
    PlayerPrefsWrapper::SetLevel(index + 1);
    return s.GetRandomLevel();
  }
  puff::test::TestEngine env;
  puff::CaptureSink log;
};

TEST_F(LevelSystemTest, ADrawOnABorderChoosesTheEarlierItem) {
  struct Case {
    std::vector<LevelItem> items;
    float draw;
    int chosen;
  };
  // The choice is the first item whose running sum reaches the draw: with 0.5 and 0.5, a draw of
  // 0.5 stops at item 0 and 0.51 goes on to item 1. A draw of 0 therefore takes item 0 even at
  // weight 0, and an empty list gives -1.
  for (const Case& c : {Case{Items({0.5f, 0.5f}), 0.5f, 0}, Case{Items({0.5f, 0.5f}), 0.51f, 1},
                        Case{Items({0, 1.0001f}), 0, 0}, Case{Items({0, 1.0001f}), 0.1f, 1},
                        Case{Items({1, 1, 1}), 3, 2}, Case{Items({}), 0, -1}})
    EXPECT_EQ(LevelSystem::ChooseIndex(c.items, c.draw), c.chosen) << "draw " << c.draw;
}

TEST_F(LevelSystemTest, ARandomPickZeroesTheChosenWeightAndRaisesTheOthers) {
  // The weights of 5 do not survive the first frame, which is why the logged sum is 2 and not 10.
  GroupItem random{false, 9, 99, true, {{"A", 5}, {"B", 5}}};
  LevelSystem& s = Selector({random});
  std::string first = LevelAtIndex(s, 9);
  const auto& levels = s.groups[0].levels;
  int chosen = first == "A" ? 0 : 1;
  EXPECT_EQ(levels[chosen].probability, 0);
  EXPECT_EQ(levels[1 - chosen].probability, 1.0f + 0.0001f);
  // The level just drawn has weight 0, so with two levels the picks must alternate.
  for (int i = 0; i < 6; ++i) {
    std::string next = LevelAtIndex(s, 9);
    EXPECT_NE(next, first) << "pick " << i;
    first = next;
  }
  EXPECT_TRUE(log.Contains("probabilitySumm = 2 rnd = "));
  EXPECT_TRUE(log.Contains("curProbAccum = 0 curProbAccum + i.p = 1"));
}

TEST_F(LevelSystemTest, ARandomGroupOfOneAlwaysGivesIt) {
  LevelSystem& s = Selector({GroupItem{false, 9, 99, true, {{"Only", 1}}}});
  // After the first pick the sole weight is 0 and so is the sum; a draw of 0 still reaches item 0.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(LevelAtIndex(s, 12), "Only");
    EXPECT_EQ(s.groups[0].levels[0].probability, 0);
  }
}

TEST_F(LevelSystemTest, WalkedGroups) {
  GroupItem second = Walked(20, 30, 4);
  LevelSystem& s = Selector({Walked(9, 19, 19), second});
  struct Case {
    int index;
    std::string level;
  };
  // The first group gives item index - 1, so 9 is "9-8" and 19 is "9-18". The second has four
  // levels and takes the remainder: 21, 22 and 24 give 1, 2 and 0.
  for (const Case& c :
       {Case{9, "9-8"}, Case{19, "9-18"}, Case{21, "20-1"}, Case{22, "20-2"}, Case{24, "20-0"}})
    EXPECT_EQ(LevelAtIndex(s, c.index), c.level) << "index " << c.index;
}

TEST_F(LevelSystemTest, OverlappingRangesUseTheEarlierGroup) {
  LevelSystem& s = Selector({Walked(9, 20, 20), Walked(15, 30, 3)});
  // Index 16 lies in both ranges; the first group answers with item 15.
  EXPECT_EQ(LevelAtIndex(s, 16), "9-15");
}

TEST_F(LevelSystemTest, AnIndexOutsideEveryGroupFallsBackToTheLastGroupsCycle) {
  LevelSystem& s = Selector({Walked(9, 19, 11), Walked(20, 30, 3)});
  // The fallback takes the index modulo the last group's size: 40 % 3 = 1 and 5 % 3 = 2. An index
  // below the ranges is treated like one above them, and each fallback logs an error.
  EXPECT_EQ(LevelAtIndex(s, 40), "20-1");
  EXPECT_EQ(LevelAtIndex(s, 5), "20-2");
  EXPECT_EQ(log.Errors().size(), 2u);
  // A walked first group too short for its range cycles as well.
  EXPECT_EQ(LevelAtIndex(s, 19), "9-8");
  EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(LevelSystemTest, NoSceneFromAnEmptySelectorOrGroup) {
  LevelSystem& s = Selector({GroupItem{false, 9, 99, true, {}}});
  EXPECT_EQ(LevelAtIndex(s, 12), "");
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(LevelSystemTest, DestroyedSelectorLeavesItsGroups) {
  LevelSystem& s = Selector({GroupItem{false, 9, 99, true, {{"A", 1}, {"B", 1}}}});
  // One draw leaves the weights 0 and 1.0001, a sum that untouched weights of 1 and 1 would not
  // give.
  LevelAtIndex(s, 10);
  env.world().Destroy(s.gameObject());
  env.Frames(1);
  ASSERT_TRUE(LevelData::groupsSaved);
  ASSERT_EQ(LevelData::groupsSaved->size(), 1u);
  float sum = 0;
  for (const LevelItem& item : (*LevelData::groupsSaved)[0].levels) sum += item.probability;
  EXPECT_FLOAT_EQ(sum, 1.0001f);
}

}  // namespace
}  // namespace game
