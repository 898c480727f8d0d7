/*
 * Checks that immediate-mode labels issued from OnGUI can be read back after the frame, and that
 * they last for that frame only. A component draws the same two labels on each call, and the test
 * reads the shared list through GUI::labels.
 */
#include <gtest/gtest.h>

#include "engine/ui/GUI.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

class Overlay : public Component {
 public:
  void OnGUI() override {
    GUIStyle style;
    style.fontSize = 38;
    style.textColor = {0, 0, 0.5f, 1};
    GUI::Label({0, 0, 1080, 38}, "16.7 ms (60 fps)\n", style);
    GUI::Label({10, 50, 200, 20}, "second");
  }
};

TEST(GuiTest, LabelsAreKeptForTheFrameThatDrewThem) {
  test::TestEngine env;
  EXPECT_TRUE(GUI::labels().empty());
  GameObject& o = env.world().CreateObject("overlay");
  o.AddComponent<Overlay>();
  // Three frames issue six labels in all, so a list that was not emptied between frames would hold
  // more than two.
  env.Frames(3);
  auto labels = GUI::labels();
  ASSERT_EQ(labels.size(), 2u);  // this frame's, not every frame's
  EXPECT_EQ(labels[0].position, (Rect{0, 0, 1080, 38}));
  EXPECT_EQ(labels[0].text, "16.7 ms (60 fps)\n");
  EXPECT_EQ(labels[0].style.fontSize, 38);
  // The overlay never sets an alignment, so this is the style's default.
  EXPECT_EQ(labels[0].style.alignment, TextAnchor::UpperLeft);
  EXPECT_EQ(labels[0].style.textColor, (Color{0, 0, 0.5f, 1}));
  EXPECT_EQ(labels[1].text, "second");

  // An inactive object gets no OnGUI call, so the next frame leaves the list empty.
  o.SetActive(false);
  env.Frames(1);
  EXPECT_TRUE(GUI::labels().empty());
}

}  // namespace
}  // namespace puff
