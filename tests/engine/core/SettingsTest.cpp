#include "engine/core/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SettingsTest, ValuesSurviveARestartAndAbsentKeysGiveTheDefault) {
  auto data = test::MakeTempFolder("puff-settings");
  {
    test::TestEngine env({.dataDir = data});
    PlayerPrefs::SetInt("Level", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Diamond", 7), 7);
    env.Frames(1);  // written at the end of the frame
    EXPECT_NE(ReadAll(data / "settings.json").find("\"Level\": 3"), std::string::npos);
    PlayerPrefs::SetInt("Level", 4);  // written at exit
  }
  test::TestEngine env({.dataDir = data});
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("Diamond"));
}

TEST(SettingsTest, AnUnreadableFileIsKeptAsideReportedAndNotOverwritten) {
  const char* bad[] = {"{not json", "[1, 2]", "{\"Level\": \"three\"}", "{\"Level\": 1e12}"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    auto data = test::MakeTempFolder("puff-settings");
    test::WriteFile(data / "settings.json", text);
    CaptureSink log;
    {
      test::TestEngine env({.dataDir = data});
      EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 1);
      ASSERT_EQ(log.Errors().size(), 1u);
      EXPECT_NE(log.Errors()[0].find("settings.json"), std::string::npos);
      PlayerPrefs::SetInt("Level", 2);
      env.Frames(1);
    }
    EXPECT_EQ(ReadAll(data / "settings.json.corrupt-1"), text);
  }
}

TEST(SettingsTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  auto dir = test::MakeTempFolder("puff-atomic");
  WriteFileAtomically(dir / "f.json", "old");
  WriteFileAtomically(dir / "f.json", "new contents");
  EXPECT_EQ(ReadAll(dir / "f.json"), "new contents");
  EXPECT_FALSE(std::filesystem::exists(dir / "f.json.tmp"));
  EXPECT_THROW(WriteFileAtomically("/proc/puff/f.json", "x"), std::exception);
}

}  // namespace
}  // namespace puff
