/*
 * Pins down the random helpers in Utils: picking by weight, splitting a number into drawn pieces
 * and picking an enum value. Some cases fix the outcome with a given draw or a one-entry list; the
 * loops seed the generator first and check what must hold whatever is drawn.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "game/util/Utils.h"

namespace game {
namespace {

TEST(UtilsRandomTest, DrawOnABorderGoesToTheEarlierEntry) {
  // The chances add up to borders at 1 and 2: a draw of 1 still gives 10, 1.5 gives 20, and 2, the
  // full sum, gives 20.
  std::vector<ChancedPair<int>> list{{1, 10}, {1, 20}};
  struct Case {
    float draw;
    int expected;
  };
  for (Case c : {Case{0, 10}, Case{1, 10}, Case{1.5f, 20}, Case{2, 20}}) {
    SCOPED_TRACE(c.draw);
    EXPECT_EQ(Utils::GetObjectAt(list, c.draw), c.expected);
  }
  std::vector<ChancedPair<int>> zeroFirst{{0, 7}, {1, 8}};
  EXPECT_EQ(Utils::GetObjectAt(zeroFirst, 0.0f), 7);
}

TEST(UtilsRandomTest, EmptyListGivesTheDefault) {
  EXPECT_EQ(Utils::GetRandomObject(std::vector<ChancedPair<int>>{}), 0);
  int target = 1;
  EXPECT_EQ(Utils::GetRandomObject(std::vector<ChancedPair<int*>>{}), nullptr);
  EXPECT_EQ(Utils::GetRandomObject(std::vector<ChancedPair<int*>>{{1, &target}}), &target);
}

TEST(UtilsRandomTest, SplitsIntoDrawnPiecesAndCutsTheLast) {
  // Three 3s leave 1 of the 10, so the fourth piece is cut to 1.
  EXPECT_EQ(Utils::DivideIntNumberToPieces(10, {{1, 3}}), (std::vector<int>{3, 3, 3, 1}));
  EXPECT_TRUE(Utils::DivideIntNumberToPieces(0, {{1, 3}}).empty());
  EXPECT_TRUE(Utils::DivideIntNumberToPieces(-4, {{1, 3}}).empty());

  puff::Random::InitState(7);
  for (int round = 0; round < 50; ++round) {
    std::vector<int> pieces = Utils::DivideIntNumberToPieces(17, {{1, 2}, {3, 5}});
    EXPECT_EQ(std::accumulate(pieces.begin(), pieces.end(), 0), 17);
    // The last piece may be cut, so it is left out; i + 1 also keeps an empty list from wrapping
    // size() - 1.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
      EXPECT_TRUE(pieces[i] == 2 || pieces[i] == 5);
  }
}

TEST(UtilsRandomTest, SplittingWithAListThatCannotLowerTheNumberIsRefused) {
  using List = std::vector<ChancedPair<int>>;
  // In turn: no entries, a zero piece, a negative piece beside a good one, a negative chance.
  for (const List& chances : {List{}, List{{1, 0}}, List{{1, 2}, {1, -1}}, List{{-1, 2}}}) {
    EXPECT_THROW(Utils::DivideIntNumberToPieces(5, chances), std::invalid_argument);
  }
}

TEST(UtilsRandomTest, RandomEnumValueComesFromTheDeclaredValues) {
  puff::Random::InitState(3);
  bool seen[2] = {false, false};
  for (int i = 0; i < 64; ++i) {
    Utils::Scenes s = Utils::GetRandomEnumValue<Utils::Scenes>();
    // An assert, since s is about to index the two-element array.
    ASSERT_TRUE(s == Utils::Scenes::StartMenuScene || s == Utils::Scenes::Game);
    seen[static_cast<int>(s)] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
  EXPECT_EQ(Utils::GetRandomEnumValue<Utils::Tags>(), Utils::Tags::VFXcollector);
}

}  // namespace
}  // namespace game
