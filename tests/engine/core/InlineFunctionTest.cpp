#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/InlineFunction.h"

namespace puff {
namespace {

// Copies, moves, assignments and the end of every holder leave exactly the captures still held.
TEST(InlineFunctionTest, CapturesLiveExactlyAsLongAsTheirHolders) {
  auto shared = std::make_shared<int>(0);
  {
    InlineFunction<int(int)> add = [shared](int n) { return *shared += n; };
    EXPECT_EQ(shared.use_count(), 2);
    InlineFunction<int(int)> copy = add;
    EXPECT_EQ(shared.use_count(), 3);
    InlineFunction<int(int)> moved = std::move(copy);
    EXPECT_FALSE(copy);
    EXPECT_EQ(shared.use_count(), 3);
    EXPECT_EQ(add(2), 2);
    EXPECT_EQ(moved(3), 5);
    moved = [](int n) { return -n; };
    EXPECT_EQ(shared.use_count(), 2);
    EXPECT_EQ(moved(4), -4);
    add = nullptr;
    EXPECT_FALSE(add);
    EXPECT_EQ(shared.use_count(), 1);
    add = moved;
    EXPECT_EQ(add(1), -1);
  }
  EXPECT_EQ(shared.use_count(), 1);
}

// An empty std::function handed over stays empty, so a caller's "no callback" is kept.
TEST(InlineFunctionTest, AnEmptyStdFunctionGivesAnEmptyOne) {
  std::function<void()> none;
  InlineFunction<void()> held = none;
  EXPECT_FALSE(held);
  int calls = 0;
  std::function<void()> some = [&calls] { ++calls; };
  InlineFunction<void()> call = some;
  ASSERT_TRUE(call);
  call();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace puff
