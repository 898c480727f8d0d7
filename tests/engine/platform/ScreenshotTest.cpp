// Runs the app in a virtual X server and looks at the picture it writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/render/Png.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

// The arguments go to the shell as they are, so the caller has to quote paths. Gives the app's
// exit code, or -1 if it did not exit normally, which keeps a crash apart from a deliberate
// refusal. The app's output is thrown away.
int RunApp(const std::string& arguments) {
  std::string command = std::string("\"") + PUFF_APP + "\" --assets \"" + PUFF_SOURCE_DIR +
                        "/assets\" " + arguments + " > /dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScreenshotTest, DemoSceneIsDrawnUnderXvfb) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb); no screenshot taken";
  auto dir = test::MakeTempFolder("puff-shot");
  auto file = dir / "demo.png";
  // The system's GL and D-Bus libraries keep allocations until exit; only our code is judged.
  std::string command =
      "xvfb-run -a -s \"-screen 0 540x960x24\" env LIBGL_ALWAYS_SOFTWARE=1 "
      "ASAN_OPTIONS=detect_leaks=0 \"" +
      std::string(PUFF_APP) + "\" --assets \"" + PUFF_SOURCE_DIR + "/assets\" --data-dir \"" +
      dir.string() + "\" --scene Demo --screenshot \"" + file.string() +
      "\" --frames 30 > /dev/null 2>&1";
  // Zero means that the shell ran and the command succeeded, so the picture below comes from a
  // complete run.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  Image image = Png::Read(file);
  EXPECT_EQ(image.width, 540);
  EXPECT_EQ(image.height, 960);
  std::set<std::uint32_t> colours;
  std::size_t background = 0;
  const std::uint8_t* top = image.rgba.data();  // the sky, above the horizon
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    const std::uint8_t* p = &image.rgba[i];
    // Packs the three channels into one number so that the set counts distinct colours: (255, 128,
    // 0) becomes 0xFF8000.
    colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    if (p[0] == top[0] && p[1] == top[1] && p[2] == top[2]) ++background;
  }
  EXPECT_GT(colours.size(), 200u) << "shaded shapes give many colours";
  // Four bytes make a pixel, so the limit is half of 540 * 960 = 518400 pixels, or 259200.
  EXPECT_LT(background, image.rgba.size() / 4 / 2) << "mostly sky: the world was not drawn";
  std::filesystem::remove_all(dir);
}

TEST(ScreenshotTest, HeadlessRunsRefuseScreenshots) {
  auto dir = test::MakeTempFolder("puff-shot");
  // Asks for exactly 2, so a crash or another failure does not pass for the refusal. This needs no
  // X server.
  EXPECT_EQ(RunApp("--headless --data-dir \"" + dir.string() + "\" --screenshot \"" +
                   (dir / "x.png").string() + "\""),
            2);
  EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
  // A window size that cannot be read ends with the same code.
  EXPECT_EQ(RunApp("--headless --data-dir \"" + dir.string() + "\" --window 12by9"), 2);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace puff
