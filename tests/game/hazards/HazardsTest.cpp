/*
 * Plays out enemies, blades, gates and finish men in physics scenes and checks who survives, what
 * is left behind and when it disappears. The HazardsTest cases share a walled lane with a gate,
 * built by HazardScene and loaded by Start, while the cannon timing tests use a bare scene with a
 * longer frame. Events are waited for in loops with a frame limit, so a test whose event fails to
 * come still ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Contract.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameMonitor.h"
#include "game/hazards/CharacterDeath.h"
#include "game/stage/Character.h"
#include "game/stage/Gate.h"
#include "support/FinishScene.h"

namespace game::test {
namespace {

// The text ends in a comma, so `extra` must supply at least one JSON object and must not begin
// with a comma itself. The walls have no friction and full bounciness, so that a body can rebound
// without losing speed. With a unit box, a wall 0.5 wide at x = 4.25 has its inner face at x = 4.
std::string HazardScene(const std::string& extra) {
  return CameraObject() + ",\n" + kMonitorObject + ",\n" + kGroundObject + R"(,
    {"name": "WallLeft", "layer": "Environment", "position": [-4.25, 1, 60], "scale": [0.5, 2, 200],
     "components": [{"type": "BoxCollider", "friction": 0, "bounciness": 1}]},
    {"name": "WallRight", "layer": "Environment", "position": [4.25, 1, 60], "scale": [0.5, 2, 200],
     "components": [{"type": "BoxCollider", "friction": 0, "bounciness": 1}]},
    {"name": "GateRoot", "template": "Gate", "position": [0, 0, 10]},)" + extra;
}

class HazardsTest : public ::testing::Test {
 protected:
  // Has to run before man() or any other lookup, since it loads the scene and steps the first
  // frame.
  void Start(const std::string& extra) {
    fx.Load("Hazards", HazardScene(extra));
    fx.Frames(1);
  }
  // Looks the character up by name on each call, so what is needed from one who may die has to be
  // read beforehand.
  Character& man(const std::string& name) { return fx.Get<Character>(name); }

  LevelFixture fx;
};

TEST_F(HazardsTest, AManPushingAGateSurvivesAHazard) {
  Start(PlacedMan("Pusher", "Man", {-1.5f, 0, 8.5f}, 5) + R"(,
    {"name": "Enemy", "template": "Enemy", "position": [-3.5, 0, 8.8], "rotation": [0, 90, 0]})");
  man("Pusher").Run();
  fx.Seconds(0.3f);
  // Pushing is confirmed before the enemy arrives; otherwise his survival would say nothing about
  // men at a gate.
  ASSERT_TRUE(man("Pusher").IsPushing());
  fx.Seconds(2);
  // The log proves that the two really touched. Without this line the test would also pass if the
  // enemy missed him.
  EXPECT_TRUE(fx.log.Contains("Pusher collide with Enemy"));
  EXPECT_TRUE(fx.Exists("Pusher"));
  EXPECT_FALSE(fx.Exists("Blot"));
}

TEST_F(HazardsTest, ADeadManLeavesABlotOfHisColourAndASplashThatGoesLater) {
  Start(PlacedMan("Victim", "Man", {0, 0, 4}, 20) + R"(,
    {"name": "Enemy", "template": "Enemy", "position": [-3, 0, 4], "rotation": [0, 90, 0]})");
  // Scale and colour are copied now because the victim no longer exists when the blot is compared
  // with them.
  puff::Vec3 scale = man("Victim").transform().localScale();
  puff::Color colour = man("Victim").GetComponent<CharacterDeath>()->Material()->color;
  // Stops on the frame in which the victim disappears, so the splash's remaining time is measured
  // from his death.
  for (int i = 0; i < 180 && fx.Exists("Victim"); ++i) fx.Frames(1);
  ASSERT_FALSE(fx.Exists("Victim"));

  puff::GameObject* blot = fx.Object("Blot");
  ASSERT_NE(blot, nullptr);
  EXPECT_EQ(blot->GetComponentInChildren<puff::Renderer>()->material()->color, colour);
  EXPECT_EQ(blot->transform().localScale(), scale * 0.5f);
  EXPECT_GE(blot->transform().position().y, 0.01f);
  EXPECT_LE(blot->transform().position().y, 0.03f);

  puff::GameObject* splash = fx.Object("DeathSplash");
  ASSERT_NE(splash, nullptr);
  // A splash still parented to the victim would have been removed together with him.
  EXPECT_EQ(splash->transform().parent(), nullptr);
  puff::Vec3 at = splash->transform().position();
  EXPECT_NEAR(at.z, 4, 0.6f);
  // Present at 2.4 s and gone at 2.6 s after the death: the two waits bracket the splash's
  // lifetime.
  fx.Seconds(2.4f);
  EXPECT_TRUE(fx.Exists("DeathSplash"));
  fx.Seconds(0.2f);
  EXPECT_FALSE(fx.Exists("DeathSplash"));
  EXPECT_TRUE(fx.Exists("Blot"));
}

TEST_F(HazardsTest, TheEnemyKeepsItsSpeedWhateverPushesIt) {
  Start(R"({"name": "Enemy", "template": "Enemy", "position": [0, 0, 4], "rotation": [0, 60, 0],
            "components": [{"type": "Enemy", "_moveSpeed": 4}]})");
  auto& body = fx.Get<puff::Rigidbody>("Enemy");
  // The enemy is not at full speed from the start: under 0.5 at 0.1 s, and at its 4 by 0.3 s.
  fx.Seconds(0.1f);
  EXPECT_LT(body.velocity().Length(), 0.5f);
  fx.Seconds(0.2f);
  EXPECT_NEAR(body.velocity().Length(), 4, 0.1f);
  // The push may turn the enemy, so only the length of its velocity is compared; two frames are
  // enough for it to be back at 4.
  body.AddForce({0, 0, 200}, puff::ForceMode::Impulse);
  fx.Frames(2);
  EXPECT_NEAR(body.velocity().Length(), 4, 0.1f);
  // Taken after the push, so that the turn the push itself caused does not count as a turn by the
  // walls.
  puff::Vec3 before = body.velocity();
  fx.Seconds(3);
  EXPECT_NE(body.velocity().Normalized(), before.Normalized());  // the walls turned it
  EXPECT_NEAR(body.velocity().Length(), 4, 0.1f);
}

TEST(BladeCannonTest, ShotsComeOnceThePauseIsReachedAndTheExcessIsDropped) {
  LevelFixture fx(0.3f);
  fx.Load("Cannon", CameraObject() + R"(,
    {"name": "Cannon", "template": "BladeCannon", "position": [0, 50, 0], "scale": [1, 2, 1],
     "components": [{"type": "KunaiCannon", "_pauseBetveenShot": 1}]})");
  // Counts the blades that exist now, not the shots fired. Returning true keeps the walk going
  // through all objects.
  auto blades = [&] {
    int n = 0;
    fx.world().ForEachObject([&](puff::GameObject& o) {
      n += o.name() == "Blade";
      return true;
    });
    return n;
  };
  std::vector<int> counts;
  // The fourth frame reaches 1.2 s, 0.2 s over the pause. If that excess were kept, the timer
  // would go 0.5, 0.8, 1.1 and the second shot would come on frame 7 instead of 8.
  for (int frame = 1; frame <= 8; ++frame) {
    fx.Frames(1);
    counts.push_back(blades());
  }
  // Shot at 1.2 s and 2.4 s: every fourth frame of 0.3 s.
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2}));

  puff::GameObject* blade = fx.world().Find("Blade");
  ASSERT_NE(blade, nullptr);
  // The blade takes on the cannon's scale of (1, 2, 1): y is doubled to 3.7864 and z stays at
  // 1.2919.
  EXPECT_NEAR(blade->transform().localScale().y, 2 * 1.8932f, 1e-4);
  EXPECT_NEAR(blade->transform().localScale().z, 1.2919f, 1e-4);
  // The blade's forward axis points down while its velocity points up, so it flies against its own
  // forward direction.
  EXPECT_NEAR(blade->transform().forward().y, -1, 1e-4);
  EXPECT_GT(blade->GetComponent<puff::Rigidbody>()->velocity().y, 0);
}

// A cannon set up without a blade it can shoot stops play with what it lacks once it fires,
// and not before: a null copy would be undefined behaviour only at the shot.
TEST(BladeCannonTest, ACannonWithoutAShootableBladeSaysWhatItLacksWhenItFires) {
  struct Case {
    // Pasted straight after the pause value in the JSON, so a field given here brings its own
    // leading comma.
    const char* blade;
    const char* message;
  };
  const Case cases[] = {
      {"", "KunaiCannon on \"Cannon\" needs a _kunaiTemplate to shoot"},
      {R"(, "_kunaiTemplate": null)", "KunaiCannon on \"Cannon\" needs a _kunaiTemplate to shoot"},
      {R"(, "_kunaiTemplate": "UiPraisePerfect")", "needs a blade with a Rigidbody"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blade);
    LevelFixture fx(0.25f);
    fx.Load("Cannon", CameraObject() + R"(,
      {"name": "Cannon", "components": [{"type": "KunaiCannon", "_pauseBetveenShot": 0.6)" +
                          c.blade + "}]}");
    // Two frames of 0.25 s make 0.5 s, short of the 0.6 s pause. An error thrown already here
    // would escape the try block and fail the test; the third frame, at 0.75 s, is the one that
    // fires.
    fx.Frames(2);
    try {
      fx.Frames(1);
      FAIL() << "the cannon fired without a word";
    } catch (const puff::ContractError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
    }
  }
}

TEST_F(HazardsTest, ABladeBreaksOnItsFirstContactWithAnything) {
  Start(R"({"name": "Cannon", "template": "BladeCannon", "position": [3, 1, 4], "rotation": [0, 0, 90],
            "components": [{"type": "KunaiCannon", "_pauseBetveenShot": 0.2}]})");
  for (int i = 0; i < 60 && !fx.Exists("HitEffect"); ++i) fx.Frames(1);
  ASSERT_TRUE(fx.Exists("HitEffect"));
  // The cannon keeps firing during this wait, so the log check covers many blades and not just the
  // first.
  fx.Seconds(2.1f);
  EXPECT_FALSE(fx.log.Contains("collide with Blade"));
}

TEST_F(HazardsTest, AFinishManWhoCannotBreakAGateWinsASecondLater) {
  // His collider is made solid so that he runs up against the gate. His 12 is too little for the
  // gate's 30; the next test gives him 40.
  Start(PlacedMan("Runner", "FinishMan", {0, 0, 8.3f}, 12,
                  R"({"type": "CapsuleCollider", "isTrigger": false})"));
  fx.Get<Gate>("Gate").Init(30);
  man("Runner").Run();
  for (int i = 0; i < 200 && !fx.log.Contains("win1"); ++i) fx.Frames(1);
  ASSERT_TRUE(fx.log.Contains("win1"));
  // The second counts from the frame that logged the win: he is still there after 0.95 s and gone
  // after 1.05 s.
  fx.Seconds(0.95f);
  EXPECT_TRUE(fx.Exists("Runner"));
  fx.Seconds(0.1f);
  EXPECT_FALSE(fx.Exists("Runner"));
  EXPECT_TRUE(GameMonitor::Instance()->IsGameWinned());
}

TEST_F(HazardsTest, AFinishGateTheFinishManBreaksSendsHimOn) {
  Start(PlacedMan("Runner", "FinishMan", {0, 0, 8.3f}, 40,
                  R"({"type": "CapsuleCollider", "isTrigger": false})"));
  fx.Get<Gate>("Gate").Init(30);
  man("Runner").Run();
  fx.Seconds(2);
  EXPECT_FALSE(fx.Exists("Gate"));
  // Besides breaking the gate he must still exist and run, and no win may have been logged on the
  // way.
  EXPECT_TRUE(man("Runner").IsRunning());
  EXPECT_FALSE(fx.log.Contains("win1"));
}

}  // namespace
}  // namespace game::test
