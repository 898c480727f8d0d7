#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/WorldDrawing.h"
#include "engine/ui/FollowLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/stage/Character.h"
#include "game/stage/StageScene.h"

namespace game::test {
namespace {

// What the picture shows of a man.
struct Look {
  puff::Vec3 torsoScale, armPlace;
  std::string sleeve;
  bool labelShown = false;
  std::string label;
  puff::Vec2 labelAt;
  float labelAlpha = 0;

  bool operator==(const Look&) const = default;
};

Look LookOf(puff::GameObject& man) {
  puff::Transform& body = *man.transform().Find("Body");
  puff::Transform& arm = *body.Find("ArmL");
  puff::GameObject& label = man.transform().Find("MassLabel")->gameObject();
  const auto* sleeve = arm.Find("Sleeve")->gameObject().GetComponent<puff::Renderer>();
  const auto* follow = label.GetComponent<puff::FollowLabel>();
  Look look{body.Find("Torso")->localScale(), arm.localPosition(),
            std::string(sleeve->sharedMaterial()->name), label.activeSelf() && follow->onScreen(),
            label.GetComponent<puff::Text>()->text()};
  if (look.labelShown) {  // a hidden label's place is never seen
    look.labelAt = label.GetComponent<puff::RectTransform>()->ScreenPivot();
    look.labelAlpha = label.GetComponent<puff::Text>()->color().a;
  }
  return look;
}

void PrintTo(const Look& l, std::ostream* out) {
  *out << "torso (" << l.torsoScale.x << ", " << l.torsoScale.y << ") sleeve " << l.sleeve
       << " label " << (l.labelShown ? "shown " : "hidden ") << l.label << " at (" << l.labelAt.x
       << ", " << l.labelAt.y << ") alpha " << l.labelAlpha;
}

// A runner who has reached the gate and pushes it, and a heavy man standing apart, after three
// seconds of play; drawn all along, or drawn only from the last frame on.
struct Pair {
  Look runner, still;
};
Pair Play(bool drawnAllAlong) {
  std::optional<puff::WorldDrawing::Drawer> window;
  if (drawnAllAlong) window.emplace();
  LevelFixture fx;
  fx.Load("Look", GateScene(1000.0f, ManObject("Runner", {0, 0, 4}, 20) + ",\n" +
                                         ManObject("Still", {2.5f, 0, 0}, 35)));
  fx.Frames(1);
  fx.Get<Character>("Runner").Run();
  fx.Seconds(3);
  if (!window) window.emplace();
  fx.Frames(1);
  EXPECT_TRUE(fx.Get<Character>("Runner").IsPushing());
  return {LookOf(*fx.Object("Runner")), LookOf(*fx.Object("Still"))};
}

TEST(ManLookTest, AManFirstDrawnAfterAHeadlessStretchLooksAsIfDrawnAllAlong) {
  Pair drawn = Play(true);
  Pair late = Play(false);
  EXPECT_EQ(late.runner, drawn.runner);
  EXPECT_EQ(late.still, drawn.still);
  // What is compared is worth comparing: a rounded body, a stone pusher, a label over the other.
  EXPECT_GT(drawn.still.torsoScale.x, 0.7f * 1.2f);
  EXPECT_EQ(drawn.runner.sleeve, "Stone");
  EXPECT_FALSE(drawn.runner.labelShown);
  EXPECT_TRUE(drawn.still.labelShown);
  EXPECT_EQ(drawn.still.label, "35");
}

}  // namespace
}  // namespace game::test
