// The start menu, the HUD and the win menu as the window app draws them in a virtual X server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "engine/render/Png.h"
#include "support/TestEngine.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Pixels within a small distance of a colour given as 0xRRGGBB.
std::size_t CountNear(const puff::Image& image, std::uint32_t rgb) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    // The casts make the subtraction signed, so a darker pixel gives a negative difference instead
    // of wrapping round. For 0xff9a5c the channels compared with are 255, 154 and 92; alpha is
    // ignored.
    int dr = image.rgba[i] - static_cast<int>(rgb >> 16 & 0xff);
    int dg = image.rgba[i + 1] - static_cast<int>(rgb >> 8 & 0xff);
    int db = image.rgba[i + 2] - static_cast<int>(rgb & 0xff);
    // The distance is judged per channel: a red of 247 against 255 still counts, 246 does not.
    if (std::abs(dr) <= 8 && std::abs(dg) <= 8 && std::abs(db) <= 8) ++count;
  }
  return count;
}

// Runs the built app as a separate process for each picture and judges the saved file by counting
// colours, so small drawing differences do not fail a test. Every test works on its own copy of
// the assets and in its own output folder.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp() also keeps the test body from running, so a machine without the tool
    // reports no failure.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
      GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb); no screenshot taken";
    fs::copy(fs::path(PUFF_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    // Until the shipped levels exist, the demo scene stands in for the first one.
    if (!fs::exists(assets / "scenes" / "Level1.json"))
      fs::copy_file(assets / "scenes" / "Demo.json", assets / "scenes" / "Level1.json");
  }
  void TearDown() override {
    // This runs after a skip too, when the assets were never copied; remove_all accepts a path
    // that does not exist.
    fs::remove_all(dir);
    fs::remove_all(assets);
  }
  // The name is used for the picture, the input script and the data folder, so two shots in one
  // test need different names or the second would start from the first one's saved data.
  puff::Image Shoot(const std::string& name, const std::string& script, int frames,
                    const std::string& size = "540x960", const std::string& options = "") {
    fs::path file = dir / (name + ".png");
    std::string input;
    if (!script.empty()) {
      puff::test::WriteFile(dir / (name + ".txt"), script);
      input = " --input \"" + (dir / (name + ".txt")).string() + "\"";
    }
    // The virtual screen has the size of the window. The -a option picks a free display number, so
    // parallel runs do not collide, and the environment asks for software drawing and turns leak
    // reports off, since a leak would change the exit status.
    std::string command =
        "xvfb-run -a -s \"-screen 0 " + size + "x24\" env LIBGL_ALWAYS_SOFTWARE=1 "
        "ASAN_OPTIONS=detect_leaks=0 \"" +
        std::string(PUFF_APP) + "\" --assets \"" + assets.string() + "\" --data-dir \"" +
         (dir / name).string() + "\"" + input + " --window " + size + " " + options +
        " --screenshot \"" + file.string() + "\" --frames " +
        std::to_string(frames) + " > /dev/null 2>&1";
    // An ASSERT cannot be used here because it returns without a value; the whole command is
    // printed so it can be run by hand.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return puff::Png::Read(file);
  }
  fs::path dir = puff::test::MakeTempFolder("puff-shot");
  fs::path assets = puff::test::MakeTempFolder("puff-assets") / "assets";
};

constexpr std::uint32_t kStartMenuBackground = 0xff9a5c;
// Both the play button of the start menu and the next-level button of the win menu are looked for
// by this colour.
constexpr std::uint32_t kGoButton = 0x3ecf6e;
constexpr std::uint32_t kLevelBadge = 0xff7a3d;
constexpr std::uint32_t kMenuPanel = 0xfffaf0;

TEST_F(ScreenshotTest, StartMenuThenTheHudThenTheWinMenu) {
  puff::Image start = Shoot("start", "", 10);
  // Four bytes make a pixel, so 540 x 960 gives 518400. The background must cover more than 86400
  // of them here and fewer than 25920 once the game is running.
  std::size_t pixels = start.rgba.size() / 4;
  EXPECT_GT(CountNear(start, kStartMenuBackground), pixels / 6) << "the sky over the road";
  EXPECT_GT(CountNear(start, kGoButton), 20000u) << "the play button";

  puff::Image hud = Shoot("hud", "0.1 button PlayButton\n", 60);
  EXPECT_LT(CountNear(hud, kStartMenuBackground), pixels / 20);
  EXPECT_GT(CountNear(hud, kLevelBadge), 3000u) << "the level badge";
  EXPECT_LT(CountNear(hud, kMenuPanel), 1000u) << "no menu over the HUD";

  // The script first leaves the start menu, then presses W half a second later to win; the key is
  // sent with the debug option on.
  puff::Image win = Shoot("win", "0.1 button PlayButton\n0.6 key W\n", 90, "540x960", "--debug");
  EXPECT_GT(CountNear(win, kMenuPanel), 100000u) << "the win menu's panel";
  EXPECT_GT(CountNear(win, kGoButton), 15000u) << "the next-level button";
}

// Not one flat colour: many colours, none of them covering most of the picture.
void ExpectAPicture(const puff::Image& image) {
  // Each channel is cut to its top 5 bits, so shades that differ slightly share an entry and faint
  // noise cannot pass for variety. For example 255, 122, 61 becomes 31, 15, 7.
  std::map<std::uint32_t, std::size_t> colours;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4)
    ++colours[static_cast<std::uint32_t>(image.rgba[i] >> 3 << 10 | image.rgba[i + 1] >> 3 << 5 |
                                         image.rgba[i + 2] >> 3)];
  std::size_t most = 0;
  for (const auto& [colour, count] : colours) most = std::max(most, count);
  EXPECT_GT(colours.size(), 200u);
  EXPECT_LT(most, image.rgba.size() / 4 / 2);
}

TEST_F(ScreenshotTest, Level1InPlayDrawsAtEveryPhoneSize) {
  for (const char* size : {"720x1280", "1080x1920", "1170x2532"}) {
    SCOPED_TRACE(size);
    puff::Image level = Shoot(std::string("level-") + size, "", 700, size,
                              "--autoplay --level Level1 --safe-area 0,0");
    // Stops at the first size without a picture, as the checks below would only repeat that
    // failure.
    ASSERT_GT(level.width, 0);
    EXPECT_EQ(std::to_string(level.width) + "x" + std::to_string(level.height), size);
    ExpectAPicture(level);
    EXPECT_GT(CountNear(level, kLevelBadge), 3000u) << "the HUD is drawn over the level";
  }
}

}  // namespace
}  // namespace game
