/*
 * Checks the stored progress at its edges: defaults, limits applied on reading, values that
 * outlive the engine, the food table per level and the separate gold and level file. Stored values
 * and read values are kept apart: PlayerPrefs::GetInt shows what is stored, while
 * PlayerPrefsWrapper shows it after the limits. Tests that cover a restart close one engine in an
 * inner scope and open another on the same data folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/PlayerPrefs.h"
#include "game/flow/GameMonitor.h"
#include "game/flow/LevelConfig.h"
#include "game/flow/LocalStorage.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "support/TestEngine.h"

namespace game {
namespace {

using puff::test::ReadFile;

TEST(PlayerPrefsWrapperTest, DefaultsAndTheCapApplyOnReading) {
  puff::test::TestEngine env;
  EXPECT_EQ(PlayerPrefsWrapper::Level(), 1);
  EXPECT_EQ(PlayerPrefsWrapper::MaxLevelReached(), 1);
  EXPECT_EQ(PlayerPrefsWrapper::Diamonds(), 0);

  struct Case {
    int stored, max, reads;
  };
  // A read is held between 1 and the highest level reached: 12 with a max of 7 reads 7, and -3
  // reads 1. The limit is not written back, so a later rise of the max would bring the stored 12
  // into view again.
  for (Case c : {Case{12, 7, 7}, Case{0, 7, 1}, Case{-3, 7, 1}, Case{8, 7, 7}, Case{5, 7, 5}}) {
    PlayerPrefsWrapper::SetMaxLevelReached(c.max);
    PlayerPrefsWrapper::SetLevel(c.stored);
    EXPECT_EQ(PlayerPrefsWrapper::Level(), c.reads) << "stored " << c.stored;
    EXPECT_EQ(puff::PlayerPrefs::GetInt("Level"), c.stored) << "the stored value stays";
  }
}

// Stored values at the ends of the range: a win or a pick-up stops at the top instead of
// wrapping, and a highest level below 1 reads as 1.
TEST(PlayerPrefsWrapperTest, ProgressStopsAtTheEndsOfTheRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int level, maxLevel, diamonds;
    int levelAfterWin, maxAfterWin, diamondsAfterPickUp;
  };
  // The win raises the highest level first and then adds one to the level as read under the new
  // cap. For 5 and 0, the max reads 1 and becomes 2, the level reads min(5, 2) = 2 and becomes 3.
  // For kMax and 3, the max becomes 4 and the level 5. Diamonds have no lower limit, so kMin
  // becomes kMin + 1.
  for (Case c : {Case{kMax, kMax, kMax, kMax, kMax, kMax}, Case{kMin, kMin, kMin, 2, 2, kMin + 1},
                 Case{5, 0, 0, 3, 2, 1}, Case{5, -7, -1, 3, 2, 0}, Case{kMax, 3, 0, 5, 4, 1}}) {
    // A new engine for each case keeps the values of the last one out.
    puff::test::TestEngine env;
    puff::PlayerPrefs::SetInt("Level", c.level);
    puff::PlayerPrefs::SetInt("MaxLevelReached", c.maxLevel);
    puff::PlayerPrefs::SetInt("Diamond", c.diamonds);
    EXPECT_GE(PlayerPrefsWrapper::MaxLevelReached(), 1);
    EXPECT_GE(PlayerPrefsWrapper::Level(), 1);
    auto& monitor = env.world().CreateObject("Monitor").AddComponent<GameMonitor>();
    monitor.Win();
    PlayerPrefsWrapper::DiamodPickupWithUiUpdate(1);
    EXPECT_EQ(puff::PlayerPrefs::GetInt("Level"), c.levelAfterWin) << c.level;
    EXPECT_EQ(puff::PlayerPrefs::GetInt("MaxLevelReached"), c.maxAfterWin) << c.maxLevel;
    EXPECT_EQ(puff::PlayerPrefs::GetInt("Diamond"), c.diamondsAfterPickUp) << c.diamonds;
  }
}

TEST(PlayerPrefsWrapperTest, AnyPickUpAddsOneDiamond) {
  puff::test::TestEngine env;
  PlayerPrefsWrapper::SetDiamonds(3);
  // The argument is not the amount added: 5 still takes the count from 3 to 4.
  PlayerPrefsWrapper::DiamodPickupWithUiUpdate(5);
  EXPECT_EQ(puff::PlayerPrefs::GetInt("Diamond"), 4);
}

TEST(PlayerPrefsWrapperTest, ProgressOutlivesTheEngine) {
  std::filesystem::path data = puff::test::MakeTempFolder("puff-data");
  {
    puff::test::TestEngine env({.dataDir = data});
    PlayerPrefsWrapper::SetMaxLevelReached(6);
    PlayerPrefsWrapper::SetLevel(4);
    PlayerPrefsWrapper::SetDiamonds(17);
  }
  puff::test::TestEngine env({.dataDir = data});
  EXPECT_EQ(PlayerPrefsWrapper::Level(), 4);
  EXPECT_EQ(PlayerPrefsWrapper::MaxLevelReached(), 6);
  EXPECT_EQ(PlayerPrefsWrapper::Diamonds(), 17);
}

TEST(LevelConfigTest, TheTableCoversLevels1To25AndLaterLevelsUseTheLast) {
  puff::test::TestEngine env;
  EXPECT_EQ(LevelConfig::LvlConfig().size(), 25u);
  EXPECT_EQ(LevelConfig::GetCurrentConfig().RemainingFood(), 10);
  EXPECT_EQ(LevelConfig::GetCurrentConfig().MaxFoodPerThrow(), (std::array<int, 2>{1, 2}));
  // Without the raised maximum, level 30 would be read as 1 and the first entry would be checked
  // again.
  PlayerPrefsWrapper::SetMaxLevelReached(30);
  PlayerPrefsWrapper::SetLevel(30);
  EXPECT_EQ(LevelConfig::GetCurrentConfig().RemainingFood(), 40);
  EXPECT_EQ(LevelConfig::GetCurrentConfig().MaxFoodPerThrow(), (std::array<int, 2>{4, 5}));
  EXPECT_EQ(LevelConfig::LvlConfig().at(12).RemainingFood(), 20);
  EXPECT_EQ(LevelConfig::LvlConfig().at(13).MaxFoodPerThrow(), (std::array<int, 2>{2, 4}));
}

TEST(LocalStorageTest, WithoutAFileTheInitialValuesAndNothingWritten) {
  puff::test::TestEngine env;
  EXPECT_EQ(LocalStorage::StoredDataPath(), env.dataDir() / "data.dt");
  EXPECT_EQ(LocalStorage::Gold(), 0);
  EXPECT_EQ(LocalStorage::Level(), 1);
  // Reading the initial values must not create the file.
  EXPECT_FALSE(std::filesystem::exists(LocalStorage::StoredDataPath()));
}

TEST(LocalStorageTest, ValuesComeBackFromTheFile) {
  std::filesystem::path data = puff::test::MakeTempFolder("puff-data");
  {
    puff::test::TestEngine env({.dataDir = data});
    LocalStorage::SetGold(250);
    LocalStorage::SetLevel(0);
  }
  puff::test::TestEngine env({.dataDir = data});
  EXPECT_EQ(LocalStorage::Gold(), 250);
  EXPECT_EQ(LocalStorage::Level(), 1);  // a stored 0 reads as level 1
}

TEST(LocalStorageTest, AnUnreadableFileIsTheCallersErrorAndStaysAsItWas) {
  // In turn: no content, the wrong top-level type, text for a number, a fraction for a whole
  // number, and JSON that is cut short. Writing has to fail just like reading, or SetGold would
  // replace the contents with a fresh file and lose what was there.
  for (std::string contents : {"", "[1, 2]", "{\"gold\": \"lots\"}", "{\"gold\": 1.5}", "{"}) {
    puff::test::TestEngine env;
    puff::test::WriteFile(env.dataDir() / "data.dt", contents);
    EXPECT_THROW(LocalStorage::Gold(), std::runtime_error) << contents;
    EXPECT_THROW(LocalStorage::SetGold(5), std::runtime_error) << contents;
    EXPECT_EQ(ReadFile(env.dataDir() / "data.dt"), contents);
  }
}

}  // namespace
}  // namespace game
