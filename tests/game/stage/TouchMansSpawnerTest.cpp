/*
 * Presses and releases on a level with two touches in stage 1, then checks the touches left and
 * the state of the men made. The fixture loads the level and runs one frame before each test, so
 * the first stage is already set up. Injected input shows its effect only after a further frame,
 * which is why each press is followed by Frames.
 */
#include <gtest/gtest.h>

#include "game/flow/GameMonitor.h"
#include "game/stage/Character.h"
#include "game/stage/TouchMansSpawner.h"
#include "StageScene.h"

namespace game::test {
namespace {

// The middle of stage 1's zone, which reaches 3.75 to either side, so offsets of 2 along x still
// hit it.
constexpr puff::Vec3 kZone1{0, 0, 3};

class TouchMansSpawnerTest : public ::testing::Test {
 protected:
  TouchMansSpawnerTest() {
    fx.Load("Stages", StageScene({.touches1 = 2}));
    fx.Frames(1);
  }
  TouchMansSpawner& spawner() { return fx.Get<TouchMansSpawner>("Spawner"); }
  std::vector<Character*> Men() { return fx.world().FindObjectsOfType<Character>(); }
  // A wrong count is reported without stopping the test, and null comes back when there is no new
  // man, so callers assert on the result before using it.
  Character* OnlyMan() {
    auto men = Men();
    EXPECT_EQ(men.size(), 2u);  // the finish man and the new one
    for (Character* man : men)
      if (!man->IsFinishMan()) return man;
    return nullptr;
  }

  LevelFixture fx;
};

TEST_F(TouchMansSpawnerTest, APressAndReleaseInOneFrameMakesOneInflatedRunningMan) {
  fx.PressAt(kZone1);
  fx.Release();
  fx.Frames(1);
  EXPECT_EQ(spawner().MaxTouches(), 1);
  EXPECT_EQ(spawner().SpawnedCount(), 1);
  Character* man = OnlyMan();
  ASSERT_NE(man, nullptr);
  // One frame of inflation: 49 * (1/60) / 3.5 is about 0.233, giving a mass of about 1.233. The
  // label checked a frame later shows it as the whole number 1.
  EXPECT_NEAR(man->CurrentMass(), 1 + 49 * (1.0f / 60) / 3.5f, 1e-4);
  EXPECT_TRUE(man->IsRunning());
  EXPECT_FALSE(man->IsPuffing());
  fx.Frames(1);
  EXPECT_EQ(man->gameObject().GetComponentInChildren<puff::Text>()->text(), "1");
  EXPECT_LT(man->transform().localScale().x, 1.02f);
}

TEST_F(TouchMansSpawnerTest, TheTouchIsSpentAtThePress) {
  fx.PressAt(kZone1);
  fx.Frames(1);
  EXPECT_EQ(spawner().MaxTouches(), 1);
  Character* man = OnlyMan();
  ASSERT_NE(man, nullptr);
  EXPECT_TRUE(man->IsPuffing());
  EXPECT_FALSE(man->IsRunning());
}

TEST_F(TouchMansSpawnerTest, PressesThatFindNoSpawnZoneCostNothing) {
  fx.PressAt({0, 0, 8});  // bare track
  fx.Release();
  fx.Frames(1);
  fx.PressAt({0, 0, 43});  // stage 2's zone, under its blocking plane
  fx.Release();
  fx.Frames(1);
  EXPECT_EQ(spawner().MaxTouches(), 2);
  EXPECT_EQ(Men().size(), 1u);
  // The log names what each refused press hit: the ground at z 8, and the block rather than the
  // zone below it at z 43.
  EXPECT_EQ(fx.log.Count("Ground"), 1);
  EXPECT_EQ(fx.log.Count("Block2"), 1);
}

TEST_F(TouchMansSpawnerTest, WithNoTouchesLeftAPressDoesNothing) {
  // The first two presses use up both touches and the third makes nobody, which leaves two new men
  // and the finish man.
  for (float x : {-2.0f, 2.0f, 0.0f}) {
    fx.PressAt(kZone1 + puff::Vec3{x, 0, 0});
    fx.Release();
    fx.Frames(1);
  }
  EXPECT_EQ(spawner().MaxTouches(), 0);
  EXPECT_EQ(Men().size(), 3u);
}

TEST_F(TouchMansSpawnerTest, AManHeldWhenTheGameEndsIsNeverReleased) {
  fx.PressAt(kZone1);
  fx.Frames(2);
  // The game has to end between the press and the release, so that the release reaches a man who
  // is still being held.
  GameMonitor::Instance()->Fail();
  fx.Release();
  fx.Frames(2);
  Character* man = OnlyMan();
  ASSERT_NE(man, nullptr);
  EXPECT_TRUE(man->IsPuffing());
  EXPECT_FALSE(man->IsRunning());
}

}  // namespace
}  // namespace game::test
