/*
 * Plays small levels and checks what the final chest and loose diamonds do to the stored diamond
 * count, the win and the level. A chest test builds its scene as JSON, starts the runner and steps
 * frames until he stops and the game is won. Diamond counts are compared with a value read before
 * the payout, so stored progress doesn't matter. Expected times become frame counts at 60 frames a
 * second.
 */
#include <gtest/gtest.h>

#include "game/finish/FinalChest.h"
#include "game/flow/GameMonitor.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "game/stage/Character.h"
#include "support/FinishScene.h"

namespace game::test {
namespace {

// The runner's JSON goes in last with no comma after it, so it must be one or more whole objects
// separated by commas.
std::string ChestScene(int coins, const std::string& runner) {
  return CameraObject() + ",\n" + kMonitorObject + ",\n" + kGroundObject + R"(,
    {"name": "VFXcollector", "tag": "VFXcollector"},
    {"name": "Chest", "template": "FinalChest", "position": [0, 0, 10],
     "components": [{"type": "FinalChest", "_chestCoinsCount": )" +
         std::to_string(coins) + "}]},\n" + runner;
}

// Starts four units short of the chest, which stands at z = 10.
const std::string kFinishRunner = PlacedMan("Runner", "FinishMan", {0, 0, 6}, 40,
                                            R"({"type": "CapsuleCollider", "isTrigger": false})");

class FinalChestTest : public ::testing::Test {
 protected:
  void Start(int coins, const std::string& runner) {
    fx.Load("Chest", ChestScene(coins, runner));
    fx.Frames(1);
    fx.Get<Character>("Runner").Run();
  }
  // Frames from the finish man's arrival at the chest until the win.
  int FramesToWin() {
    Character& runner = fx.Get<Character>("Runner");
    // The limit keeps a runner who never arrives from hanging the test; the check below then
    // reports him.
    for (int i = 0; i < 120 && runner.IsRunning(); ++i) fx.Frames(1);
    EXPECT_FALSE(runner.IsRunning());
    int frames = 0;
    // If the win never comes this returns 600, which fails the caller's frame count.
    while (!GameMonitor::Instance()->IsGameWinned() && frames < 600) {
      fx.Frames(1);
      ++frames;
    }
    return frames;
  }

  LevelFixture fx;
};

TEST_F(FinalChestTest, FifteenCoinsBecomeFifteenDiamondsAndTheWinComesAfterThePayout) {
  Start(15, kFinishRunner);
  int before = PlayerPrefsWrapper::Diamonds();
  // 0.75 + 0.75 + 15 x 0.15 + 1 seconds
  EXPECT_NEAR(FramesToWin(), 285, 1);
  // One diamond for each coin, on top of what was there.
  EXPECT_EQ(PlayerPrefsWrapper::Diamonds(), before + 15);
  EXPECT_EQ(fx.log.Count("WinCalled"), 1);
  EXPECT_FALSE(fx.Exists("Coin"));
}

TEST_F(FinalChestTest, AnEmptyChestStillOpensAndWins) {
  Start(0, kFinishRunner);
  int before = PlayerPrefsWrapper::Diamonds();
  // With no coins only the fixed waits remain: 0.75 + 0.75 + 1 = 2.5 seconds, or 150 frames.
  EXPECT_NEAR(FramesToWin(), 150, 1);
  EXPECT_EQ(PlayerPrefsWrapper::Diamonds(), before);
}

TEST_F(FinalChestTest, EnteringTwicePaysAndWinsOnce) {
  Start(3, kFinishRunner);
  int before = PlayerPrefsWrapper::Diamonds();
  Character& runner = fx.Get<Character>("Runner");
  for (int i = 0; i < 120 && runner.IsRunning(); ++i) fx.Frames(1);
  // Stops here on failure, since the position read next only counts as inside the chest once he
  // has arrived.
  ASSERT_FALSE(runner.IsRunning());
  // Out of the chest's volume and back in, as a shove or a bounce would do.
  puff::Vec3 inside = runner.transform().position();
  runner.transform().SetPosition({inside.x, inside.y, 0});
  // Frames have to run while he is away, or moving him back would not count as a second entry.
  fx.Frames(2);
  runner.transform().SetPosition(inside);
  // Three coins take 2.5 + 3 x 0.15 = 2.95 seconds, so a second payout and win would also show
  // within six.
  fx.Seconds(6);
  EXPECT_EQ(fx.log.Count("WinCalled"), 1);
  EXPECT_EQ(PlayerPrefsWrapper::Diamonds(), before + 3);
  // A second win would push the level past 2.
  EXPECT_EQ(PlayerPrefsWrapper::Level(), 2);
}

// Uses the plain Man template, so reaching the chest must neither stop him nor end the game.
TEST_F(FinalChestTest, AnOrdinaryManDoesNotOpenIt) {
  Start(15, PlacedMan("Runner", "Man", {0, 0, 6}, 5));
  fx.Seconds(3);
  EXPECT_TRUE(fx.Get<Character>("Runner").IsRunning());
  EXPECT_FALSE(GameMonitor::Instance()->IsGameEnded());
}

// Each man runs at the diamond in his own lane, four units ahead. The third diamond lies at z =
// 30, too far to reach in the time given.
TEST(DiamondTest, AnyManCollectsADiamondOnceWithOrWithoutAnEffect) {
  LevelFixture fx;
  fx.Load("Diamonds", CameraObject() + ",\n" + kGroundObject + R"(,
    {"name": "VFXcollector", "tag": "VFXcollector"},
    {"name": "Plain", "template": "Diamond", "position": [-1.5, 0, 4],
     "components": [{"type": "Diamond", "_vfx": null}]},
    {"name": "Shiny", "template": "Diamond", "position": [1.5, 0, 4]},
    {"name": "Untouched", "template": "Diamond", "position": [0, 0, 30]},)" +
                              PlacedMan("Left", "Man", {-1.5f, 0, 0}, 3) + ",\n" +
                              PlacedMan("Right", "FinishMan", {1.5f, 0, 0}, 3));
  fx.Frames(1);
  int before = PlayerPrefsWrapper::Diamonds();
  fx.Get<Character>("Left").Run();
  fx.Get<Character>("Right").Run();
  fx.Seconds(1.5f);
  EXPECT_EQ(PlayerPrefsWrapper::Diamonds(), before + 2);
  EXPECT_FALSE(fx.Exists("Plain"));
  EXPECT_FALSE(fx.Exists("Shiny"));
  EXPECT_TRUE(fx.Exists("Untouched"));
  // Only the shiny diamond leaves an effect under the collector; the plain one has its effect set
  // to null and still pays.
  EXPECT_EQ(fx.Object("VFXcollector")->transform().childCount(), 1);
}

}  // namespace
}  // namespace game::test
