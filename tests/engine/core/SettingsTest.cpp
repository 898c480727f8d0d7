/*
 * Follows integer settings from memory to disk and back: the stored JSON text, restarts, damaged
 * files, folders that refuse a write, the lock on the data folder and the atomic file write. Most
 * tests prepare a temporary folder, start an engine on it, change values, and then look at the
 * files and the captured log. A value set is readable at once, but is certain to be on disk only
 * after a Flush that returns true or after the engine has closed. Two engines cannot use one
 * folder together, which is why those that share one are kept in separate scopes.
 */
#include "engine/core/Settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/core/CaptureSink.h"
#include "engine/core/DataFolder.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/IntMapFile.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

using test::ReadFile;

// The stored text is JSON with two-space indents, whatever the keys, and the same from the
// settings' pooled map; writing it into a string that held older text leaves nothing of that
// text behind.
TEST(SettingsTest, StoredTextIsIndentedJsonForEveryKindOfKey) {
  struct Case {
    IntMap values;
    std::string text;
  };
  // Keys come out sorted, so back\slash precedes say "hi" although it is listed second. The
  // smallest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int before
  // the minus is applied.
  const Case cases[] = {
      {{}, "{}\n"},
      {{{"level", 3}}, "{\n  \"level\": 3\n}\n"},
      {{{"a", -2147483647 - 1}, {"b", 2147483647}, {"c", 0}},
       "{\n  \"a\": -2147483648,\n  \"b\": 2147483647,\n  \"c\": 0\n}\n"},
      {{{"say \"hi\"", 1}, {"back\\slash", 2}},
       "{\n  \"back\\\\slash\": 2,\n  \"say \\\"hi\\\"\": 1\n}\n"},
      {{{"tab\there", 1}}, "{\n  \"tab\\there\": 1\n}\n"},
      {{{"caf\xc3\xa9", 7}}, "{\n  \"caf\xc3\xa9\": 7\n}\n"},
  };
  // Reused by all cases. The first result, an empty object, is far shorter than this text, so any
  // characters left over would show.
  std::string kept = "older, longer text that was stored before";
  for (const Case& c : cases) {
    EXPECT_EQ(FormatIntMap(c.values), c.text);
    FormatIntMap(c.values, kept);
    EXPECT_EQ(kept, c.text);
    EXPECT_EQ(ParseIntMap(kept), c.values);
    PooledIntMap pooled;
    for (const auto& [key, value] : c.values) pooled.emplace(key, value);
    FormatIntMap(pooled, kept);
    EXPECT_EQ(kept, c.text);
  }
}

TEST(SettingsTest, ValuesSurviveARestartAndAbsentKeysGiveTheDefault) {
  auto data = test::MakeTempFolder("puff-settings");
  {
    // The inner scope closes the first engine, and so stores the 4 set last, before another starts
    // on the same folder.
    test::TestEngine env({.dataDir = data});
    PlayerPrefs::SetInt("Level", 3);
    // Asking with a default must not store it: after the restart Diamond is still absent.
    EXPECT_EQ(PlayerPrefs::GetInt("Diamond", 7), 7);
    env.Frames(1);  // handed to the writer at the end of the frame
    ASSERT_TRUE(env.engine->settings().Flush());
    EXPECT_NE(ReadFile(data / "settings.json").find("\"Level\": 3"), std::string::npos);
    PlayerPrefs::SetInt("Level", 4);  // written at exit
  }
  test::TestEngine env({.dataDir = data});
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("Diamond"));
}

TEST(SettingsTest, AnUnreadableFileIsKeptAsideReportedAndNotOverwritten) {
  // Broken syntax, valid JSON that is not an object, and a file cut off before its closing brace
  // are all treated alike.
  const char* bad[] = {"{not json", "[1, 2]", "", "{\"Level\": 3"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    auto data = test::MakeTempFolder("puff-settings");
    test::WriteFile(data / "settings.json", text);
    // Made before the engine, so that errors logged while it starts are caught as well.
    CaptureSink log;
    {
      test::TestEngine env({.dataDir = data});
      EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 1);
      // The lost file may have held this key. GetInt alone would return its default and hide that.
      EXPECT_FALSE(env.engine->settings().IsKnown("AnalyticsOptOut"));
      ASSERT_EQ(log.Errors().size(), 1u);
      EXPECT_NE(log.Errors()[0].find("settings.json"), std::string::npos);
      PlayerPrefs::SetInt("Level", 2);
      env.Frames(1);
    }
    // The set-aside copy must match the text exactly, even though a new Level was stored in the
    // meantime.
    EXPECT_EQ(ReadFile(data / "settings.json.corrupt-1"), text);
  }
}

// One damaged value costs that key alone: progress and the analytics choice survive it.
TEST(SettingsTest, ADamagedKeyIsDroppedAndEveryOtherKeyKept) {
  // None of these is a whole number that fits an int. 2147483648 and -2147483649 lie one past
  // either end, 18446744073709551615 is the largest unsigned 64-bit number, and the others are
  // fractions, huge values or other JSON types.
  const char* damaged[] = {"\"4\"",       "1e308",  "18446744073709551615", "2147483648",
                           "-2147483649", "2.5",    "null",                 "[3]",
                           "{\"a\": 1}",   "true"};
  for (const char* value : damaged) {
    SCOPED_TRACE(value);
    auto data = test::MakeTempFolder("puff-settings");
    std::string text = std::string(R"({"AnalyticsOptOut": 1, "Diamond": 40, "Level": )") + value +
                       R"(, "MaxLevelReached": 7})";
    test::WriteFile(data / "settings.json", text);
    CaptureSink log;
    {
      test::TestEngine env({.dataDir = data});
      Settings& settings = env.engine->settings();
      EXPECT_EQ(settings.GetInt("AnalyticsOptOut"), 1);
      EXPECT_EQ(settings.GetInt("Diamond"), 40);
      EXPECT_EQ(settings.GetInt("MaxLevelReached"), 7);
      EXPECT_FALSE(settings.HasKey("Level"));
      EXPECT_FALSE(settings.IsKnown("Level"));
      EXPECT_TRUE(settings.IsKnown("Diamond"));
      ASSERT_EQ(log.Errors().size(), 1u);
      EXPECT_NE(log.Errors()[0].find("key \"Level\""), std::string::npos) << log.Errors()[0];
      // No value was changed here, yet the file has to be rewritten without Level, as the check
      // after the scope shows.
      ASSERT_TRUE(settings.Flush());
    }
    EXPECT_EQ(ReadFile(data / "settings.json.corrupt-1"), text);
    EXPECT_EQ(ParseIntMap(ReadFile(data / "settings.json")),
              (IntMap{{"AnalyticsOptOut", 1}, {"Diamond", 40}, {"MaxLevelReached", 7}}));
  }
}

// A file that is there but cannot be read may hold progress: it is never replaced.
TEST(SettingsTest, AFileThatCannotBeReadIsLeftAloneAndTheGamePlaysFromMemory) {
  auto data = test::MakeTempFolder("puff-settings");
  // A folder in place of the file makes reading fail for any user, root included. The folder
  // inside keeps it from being empty, so a plain delete cannot clear it away.
  std::filesystem::create_directories(data / "settings.json" / "inside");
  CaptureSink log;
  {
    test::TestEngine env({.dataDir = data});
    Settings& settings = env.engine->settings();
    EXPECT_FALSE(settings.IsKnown("AnalyticsOptOut"));
    settings.SetInt("Level", 5);
    EXPECT_EQ(settings.GetInt("Level"), 5);
    // A value set by the game is known from then on, even though the file could not be read.
    EXPECT_TRUE(settings.IsKnown("Level"));
    env.Frames(3);
    EXPECT_FALSE(settings.Flush());
  }
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("settings.json: cannot be read"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(data / "settings.json" / "inside"));
  EXPECT_FALSE(std::filesystem::exists(data / "settings.json.corrupt-1"));
}

// Saves made every frame into a folder that refuses them: one line, not one per frame, then a
// line when storing works again.
TEST(SettingsTest, AnUnwritableFolderIsReportedOnceAndTriedAgain) {
  auto parent = test::MakeTempFolder("puff-settings");
  auto data = parent / "data";
  // A plain file at this path keeps the data folder from being created, so each attempt to store
  // fails.
  test::WriteFile(data, "a file where the folder should be");
  CaptureSink log;
  test::TestEngine env({.dataDir = data});
  Settings& settings = env.engine->settings();
  for (int i = 0; i < 30; ++i) {
    settings.SetInt("Level", i);
    env.Frames(1);
  }
  EXPECT_FALSE(settings.Flush());
  settings.SetInt("Level", 99);
  EXPECT_FALSE(settings.Flush());
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find(data.string()), std::string::npos) << log.Errors()[0];
  EXPECT_NE(log.Errors()[0].find("progress will not be kept"), std::string::npos);

  std::filesystem::remove(data);
  // Nothing was set since the last failure. Flush still stores 99, so a failed save must keep its
  // values waiting for another try.
  EXPECT_TRUE(settings.Flush());
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_NE(log.Errors()[1].find("can be written again"), std::string::npos);
  EXPECT_EQ(ParseIntMap(ReadFile(data / "settings.json")), (IntMap{{"Level", 99}}));
  EXPECT_FALSE(std::filesystem::exists(data / "settings.json.tmp"));
}

TEST(SettingsTest, OneEnginePerDataFolder) {
  auto data = test::MakeTempFolder("puff-settings");
  {
    DataFolderLock first(data);
    try {
      DataFolderLock second(data);
      ADD_FAILURE() << "locked twice";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(data.string() + " is in use"), std::string::npos)
          << e.what();
    }
    // The engine takes the same lock, so it cannot start while first holds the folder.
    EXPECT_THROW(test::TestEngine({.dataDir = data}), std::runtime_error);
  }
  EXPECT_NO_THROW(test::TestEngine({.dataDir = data}));
}

TEST(SettingsTest, AGameStartedWhileTheLastOneClosesWaitsForItsFolder) {
  auto data = test::MakeTempFolder("puff-settings");
  auto closing = std::make_unique<DataFolderLock>(data);
  // The lock is let go after 200 ms, while the constructor below is already asking for it. It has
  // to keep trying for a while before it gives up.
  std::thread closes([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    closing.reset();
  });
  EXPECT_NO_THROW(DataFolderLock next(data));
  // The thread uses closing by reference, and destroying a std::thread that was not joined ends
  // the program.
  closes.join();
}

TEST(SettingsTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  auto dir = test::MakeTempFolder("puff-atomic");
  WriteFileAtomically(dir / "f.json", "old");
  WriteFileAtomically(dir / "f.json", "new contents");
  EXPECT_EQ(ReadFile(dir / "f.json"), "new contents");
  EXPECT_FALSE(std::filesystem::exists(dir / "f.json.tmp"));
  // Folders cannot be created under /proc, not even by root, so this write has to fail.
  EXPECT_THROW(WriteFileAtomically("/proc/puff/f.json", "x"), std::exception);
}

// A bare file name, as `--record run.replay` gives it, is written in the current folder.
TEST(SettingsTest, AtomicWriteOfABareNameWritesInTheCurrentFolder) {
  auto dir = test::MakeTempFolder("puff-atomic");
  std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  EXPECT_NO_THROW(WriteFileAtomically("bare.txt", "here"));
  // The current folder belongs to the whole process, so it is put back before the checks.
  std::filesystem::current_path(was);
  EXPECT_EQ(ReadFile(dir / "bare.txt"), "here");
  EXPECT_FALSE(std::filesystem::exists(dir / "bare.txt.tmp"));
}

// A full disk, as a file size limit makes it: the old contents stay and no temporary is left.
TEST(SettingsTest, AWriteThatDoesNotFitLeavesTheOldFileAndNoTemporary) {
  auto dir = test::MakeTempFolder("puff-atomic");
  WriteFileAtomically(dir / "f.json", "old");
  struct rlimit before {};
  ::getrlimit(RLIMIT_FSIZE, &before);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write returns an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  // Only the soft limit is lowered, since an ordinary process could not raise the hard one again.
  // 16 bytes let the write begin but stop it far short of 1000.
  small.rlim_cur = 16;
  ::setrlimit(RLIMIT_FSIZE, &small);
  EXPECT_THROW(WriteFileAtomically(dir / "f.json", std::string(1000, 'x')), std::runtime_error);
  ::setrlimit(RLIMIT_FSIZE, &before);
  // Restored after the limit is lifted, so that no write in between can end the test process.
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(ReadFile(dir / "f.json"), "old");
  EXPECT_FALSE(std::filesystem::exists(dir / "f.json.tmp"));
}

}  // namespace
}  // namespace puff
