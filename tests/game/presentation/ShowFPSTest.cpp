/*
 * Checks the text that the overlay draws on screen: the frame time line and the named values that
 * other code posts for a limited time. Tests post through the static interface, advance whole
 * frames of 1/60 s and read the last label drawn. The posted values are shared by all overlays and
 * outlive a test, so the fixture empties them before each one.
 */
#include <gtest/gtest.h>

#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/ui/GUI.h"
#include "game/presentation/ShowFPS.h"
#include "support/TestEngine.h"
#include "support/UiTest.h"

namespace game {
namespace {

class ShowFPSTest : public ::testing::Test {
 protected:
  ShowFPSTest() : overlay(env.world().CreateObject("Overlay").AddComponent<ShowFPS>()) {
    ShowFPS::customValues.clear();
    puff::ProjectSettings::Get().debug = true;
  }
  // An empty result means that nothing was drawn, so a search for missing text would pass on it as
  // well.
  std::string Drawn() {
    auto labels = puff::GUI::labels();
    return labels.empty() ? "" : labels.back().text;
  }
  puff::test::TestEngine env{puff::test::PhoneScreen(1080, 1920)};
  ShowFPS& overlay;
};

TEST_F(ShowFPSTest, FrameLineAfterTheAverageSettles) {
  env.Frames(200);
  EXPECT_EQ(Drawn(), "16.7 ms (60 fps)\n");
  const puff::GuiLabel& label = puff::GUI::labels().back();
  // The size fits a fiftieth of the screen height with the fraction dropped: 1920 / 50 gives 38
  // and 2340 / 50 gives 46.
  EXPECT_EQ(label.style.fontSize, 38);
  EXPECT_EQ(label.position.height, 38);
  EXPECT_EQ(label.position.width, 1080);
  EXPECT_EQ(ShowFPS::FontSizeFor(2340), 46);
}

TEST_F(ShowFPSTest, HiddenFromPlayersWhileValuesStillExpire) {
  puff::ProjectSettings::Get().debug = false;
  env.Frames(1);
  // Posted while the overlay is hidden: if expiry depended on drawing, the list would grow without
  // end.
  ShowFPS::AddOrReplaceValue("once", true, 0);
  env.Frames(2);
  EXPECT_TRUE(puff::GUI::labels().empty());
  EXPECT_TRUE(ShowFPS::customValues.empty());
}

TEST_F(ShowFPSTest, PostedValuesLiveTheirSecondsAndAreReplacedByName) {
  env.Frames(1);
  ShowFPS::AddOrReplaceValue("speed", 12.5, 2);
  ShowFPS::AddOrReplaceValue("gate", "A", 0.5f);
  // Replaces both the value and the lifetime. With the first 0.5 s kept, the gate would be gone by
  // the last check at 2.02 s.
  ShowFPS::AddOrReplaceValue("gate", 7, 10);
  env.Frames(1);
  // The values appear in order of name, not of posting: gate comes before speed.
  EXPECT_NE(Drawn().find("\ngate: 7\nspeed: 12.5"), std::string::npos) << Drawn();
  env.Frames(118);  // 1.98 s after posting
  EXPECT_NE(Drawn().find("speed: 12.5"), std::string::npos);
  env.Frames(2);  // 2.02 s
  EXPECT_EQ(Drawn().find("speed"), std::string::npos);
  EXPECT_NE(Drawn().find("gate: 7"), std::string::npos);
}

TEST_F(ShowFPSTest, AZeroDurationIsDrawnOnceMore) {
  env.Frames(1);
  ShowFPS::AddOrReplaceValue("once", true, 0);
  env.Frames(1);
  EXPECT_NE(Drawn().find("once: 1"), std::string::npos) << "drawn before it expires";
  // The label still shows the value while the list is already empty, so expiry comes after drawing
  // within the same frame.
  EXPECT_TRUE(ShowFPS::customValues.empty()) << "a later scene time drops it";
  env.Frames(1);
  EXPECT_EQ(Drawn().find("once"), std::string::npos);
}

}  // namespace
}  // namespace game
