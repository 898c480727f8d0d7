// Stages tuned far beyond sense still play: labels show whole numbers, sizes stay finite and
// counts stay in range. Under the sanitizer build an overflowing conversion fails the run.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/Text.h"
#include "game/stage/Character.h"
#include "game/stage/LevelLoop.h"
#include "game/stage/TouchMansSpawner.h"
#include "StageScene.h"

namespace game::test {
namespace {

// The largest finite float is far outside the range of int, and converting such a value directly
// is undefined behaviour, which is why the labels are put to the test with it.
constexpr float kHuge = std::numeric_limits<float>::max();
constexpr int kMaxInt = std::numeric_limits<int>::max();

struct TuningCase {
  const char* name;
  StageSetup setup;
  bool liftLimitWhileHeld;  // as the finish does when it absorbs its first man
};

// Digits only: an empty text, a minus sign, a decimal point, "inf" or an exponent as in "1e+30"
// all fail.
bool IsWholeNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

class ExtremeTuningTest : public ::testing::TestWithParam<TuningCase> {};

// The touch is held for 4 s, and 3 s more let the released man run and push.
TEST_P(ExtremeTuningTest, LabelsSizesAndCountsStaySane) {
  const TuningCase& c = GetParam();
  LevelFixture fx;
  fx.Load("Stages", StageScene(c.setup));
  fx.Frames(1);
  fx.PressAt({0, 0, 3});
  fx.Seconds(2);
  // The limit is lifted halfway through the hold, so the second half inflates a man towards
  // infinity; his mass must still be a finite number.
  if (c.liftLimitWhileHeld)
    Character::SetupManParameters(std::numeric_limits<float>::infinity(), 2, 5.5f);
  fx.Seconds(2);
  fx.Release();
  fx.Seconds(3);

  for (Character* man : fx.world().FindObjectsOfType<Character>()) {
    // The finish man is left out, as the touch did not make him.
    if (man->IsFinishMan()) continue;
    EXPECT_TRUE(std::isfinite(man->CurrentMass())) << man->CurrentMass();
    puff::Vec3 scale = man->transform().localScale();
    EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y) && std::isfinite(scale.z));
    // The argument includes inactive children, so a hidden label is checked too.
    std::string label = man->gameObject().GetComponentInChildren<puff::Text>(true)->text();
    EXPECT_TRUE(IsWholeNumber(label)) << label;
  }
  for (Gate* gate : fx.world().FindObjectsOfType<Gate>()) {
    std::string label = gate->gameObject().GetComponentInChildren<puff::Text>(true)->text();
    EXPECT_TRUE(IsWholeNumber(label)) << label;
  }
  int touches = fx.Get<TouchMansSpawner>("Spawner").MaxTouches();
  EXPECT_GE(touches, 0);
  // A first gate of 1 hit point breaks early in this case, and the second stage then adds its own
  // allowance to one already at the top. The cleared stage is asserted first, because without it
  // no sum was made and the next check would prove nothing.
  if (c.setup.touches1 == kMaxInt) {
    ASSERT_EQ(LevelLoop::Instance()->StagesCleared(), 1);
    EXPECT_EQ(touches, kMaxInt) << "the allowances of two stages stop at the top of the range";
  }
}

// Fields not named in a case keep the defaults of StageSetup. The name of each case becomes part
// of the test name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtremeTuningTest,
    ::testing::Values(
        TuningCase{"HugestMass", {.maxManMass = kHuge}, false},
        TuningCase{"MassBeyondWholeNumbers", {.maxManMass = 1e30f}, false},
        TuningCase{"NoMass", {.maxManMass = 0}, false},
        TuningCase{"EndlessLimitWhileHeld", {}, true},
        TuningCase{"HugestGates", {.gate1Hp = kHuge, .gate2Hp = 1e30f}, false},
        TuningCase{"HugeManOnHugeGate", {.gate1Hp = kHuge, .maxManMass = kHuge}, false},
        TuningCase{"MostTouches", {.touches1 = kMaxInt, .touches2 = kMaxInt, .gate1Hp = 1}, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace game::test
