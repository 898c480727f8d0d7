#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/WorldDrawing.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FollowLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"
#include "support/TestEngine.h"
#include "support/UiTest.h"

namespace puff {
namespace {

// A camera at the origin looking along +z; a man ten units ahead with his mass label below him
// in the hierarchy, and a gate whose hit-point label sits on a canvas that scales to the screen.
constexpr const char* kScene = R"({"objects": [
  {"name": "camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "man", "position": [0, 0, 10], "children": [
    {"name": "mass", "components": [{"type": "RectTransform"}, {"type": "FollowLabel"},
                                    {"type": "Text", "text": "25"}]}]},
  {"name": "gate", "id": "gate", "position": [0, 0, 20]},
  {"name": "hud", "components": [
     {"type": "Canvas", "referenceResolution": [1080, 1920], "scaleWithScreenSize": true}],
   "children": [{"name": "hp", "components": [
     {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1]},
     {"type": "FollowLabel", "target": "gate", "screenOffset": [0, 40]}]}]}]})";

class FollowLabelTest : public ::testing::Test {
 protected:
  FollowLabelTest() : env(test::PhoneScreen(540, 960)) {
    env.WriteAsset("scenes/Follow.json", kScene);
    env.world().LoadSceneNow("Follow");
    drawing.emplace();
    env.Frames(1);
  }
  RectTransform& Rect(const char* name) {
    return *env.world().Find(name)->GetComponent<RectTransform>();
  }
  bool Shown(const std::string& name) {
    bool shown = false;
    UiTree::Walk([&](RectTransform& r) { shown |= r.gameObject().name() == name; });
    return shown;
  }
  test::TestEngine env;
  std::optional<WorldDrawing::Drawer> drawing;  // labels are placed only while something draws
};

TEST_F(FollowLabelTest, LabelsSitOverTheirTargetAsTheCameraSeesIt) {
  // The man is straight ahead, so his label lands at the centre of the 540 x 960 screen. It names
  // no target and follows its parent.
  test::ExpectNear(Rect("mass").ScreenPivot(), {270, 480});
  // The offset of 40 is in canvas units: 40 x 0.5 = 20 pixels above the centre, 480 + 20 = 520.
  test::ExpectNear(Rect("hp").ScreenPivot(), {270, 520});  // on a canvas at half scale
  EXPECT_TRUE(Shown("mass"));

  env.world().Find("man")->transform().SetPosition({2, 0, 10});
  env.Frames(1);
  Vec3 expected = Camera::main()->WorldToScreenPoint({2, 0, 10});
  test::ExpectNear(Rect("mass").ScreenPivot(), {expected.x, expected.y});
}

TEST_F(FollowLabelTest, LabelsOfTargetsBehindTheCameraOrGoneAreNotShown) {
  env.world().Find("man")->transform().SetPosition({0, 0, -5});
  // The label hangs under the hud, not the gate, so it outlives its target and must hide by
  // itself.
  env.world().Destroy(*env.world().Find("gate"));
  env.Frames(2);
  EXPECT_FALSE(env.world().Find("mass")->GetComponent<FollowLabel>()->onScreen());
  EXPECT_FALSE(Shown("mass"));
  EXPECT_FALSE(Shown("hp"));
}

// What a label lays out in is found once, and again when it moves under another parent.
TEST_F(FollowLabelTest, ALabelMovedOntoACanvasIsPlacedInTheCanvasFromThen) {
  env.world().Find("man")->transform().SetPosition({2, 0, 10});
  RectTransform& mass = Rect("mass");
  mass.transform().SetParent(&env.world().Find("hud")->transform(), false);
  env.Frames(1);
  Vec3 expected = Camera::main()->WorldToScreenPoint({2, 0, 10});
  test::ExpectNear(mass.ScreenPivot(), {expected.x, expected.y});
}

// A headless stretch places nothing; labels that were never placed (the men spawned before a
// window opened) sit right on the first frame something draws.
TEST_F(FollowLabelTest, LabelsArePlacedOnTheFirstFrameSomethingDraws) {
  drawing.reset();
  env.world().LoadSceneNow("Follow");
  env.world().Find("man")->transform().SetPosition({2, 0, 10});
  env.Frames(2);
  EXPECT_FALSE(env.world().Find("mass")->GetComponent<FollowLabel>()->onScreen());
  EXPECT_FALSE(Shown("mass"));

  drawing.emplace();
  env.Frames(1);
  Vec3 expected = Camera::main()->WorldToScreenPoint({2, 0, 10});
  test::ExpectNear(Rect("mass").ScreenPivot(), {expected.x, expected.y});
  test::ExpectNear(Rect("hp").ScreenPivot(), {270, 520});
  EXPECT_TRUE(Shown("mass"));
  EXPECT_TRUE(Shown("hp"));
}

}  // namespace
}  // namespace puff
