/*
 * Checks how the camera is set up for a screen and how it moves at the end of a level. The first
 * test builds a new engine for each screen size and reads the field of view after one frame. The
 * others place a camera and a man at known points, call EndGame() to start the following, and
 * compare positions after a number of frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/presentation/ResolutionFix.h"
#include "game/stage/CameraController.h"
#include "support/TestEngine.h"
#include "support/UiTest.h"

namespace game {
namespace {

TEST(ResolutionFixTest, FieldOfViewFollowsTheScreenRatioAlongOneLine) {
  struct Case {
    int width, height;
    float fieldOfView;
  };
  // The line runs over height divided by width. From 2048/1536 = 1.333 to 1920/1080 = 1.778 the
  // angle falls by 7.055 degrees, and the same step on to 2400/1080 = 2.222 gives 35.90. The
  // landscape case, at 0.5625, shows that the line goes on below the phone ratios.
  const Case cases[] = {{1536, 2048, 50.011f}, {1080, 1920, 42.956f}, {1242, 2688, 36.822f},
                        {1080, 2340, 36.784f}, {1080, 2400, 35.902f}, {1920, 1080, 62.245f}};
  for (const Case& c : cases) {
    puff::test::TestEngine env(puff::test::PhoneScreen(c.width, c.height));
    auto& camera = env.world().CreateObject("Camera");
    camera.AddComponent<puff::Camera>();
    camera.AddComponent<ResolutionFix>();
    env.Frames(1);
    EXPECT_NEAR(camera.GetComponent<puff::Camera>()->fieldOfView(), c.fieldOfView, 5e-4f)
        << c.width << "x" << c.height;
  }
}

// The engine is declared first because the references after it are bound to objects created in its
// world.
class CameraControllerTest : public ::testing::Test {
 protected:
  CameraControllerTest()
      : camera(env.world().CreateObject("Camera")),
        controller(camera.AddComponent<CameraController>()),
        man(env.world().CreateObject("FinishMan")) {
    camera.transform().SetPosition({0, 9, 60});
    man.transform().SetPosition({3, 0, 100});
  }
  puff::test::TestEngine env;
  puff::GameObject& camera;
  CameraController& controller;
  puff::GameObject& man;
};

TEST_F(CameraControllerTest, FollowsOnlyAfterEndGameAndConvergesBehindTheMan) {
  env.Frames(30);
  EXPECT_EQ(camera.transform().position(), (puff::Vec3{0, 9, 60}));
  // The goal is 12 units behind the man: z 100 - 12 = 88, with x taken from him and y left at 9.
  controller.EndGame(man.transform(), 12);
  env.Frames(400);
  puff::Vec3 p = camera.transform().position();
  EXPECT_NEAR(p.x, 3, 1e-3f);
  EXPECT_EQ(p.y, 9) << "the height stays";
  EXPECT_NEAR(p.z, 88, 1e-3f);
}

TEST_F(CameraControllerTest, StandsStillWithoutFrameTimeOrOnceTheManIsGone) {
  controller.EndGame(man.transform(), 12);
  puff::Time::SetTimeScale(0);
  env.Frames(10);
  EXPECT_EQ(camera.transform().position(), (puff::Vec3{0, 9, 60}));
  puff::Time::SetTimeScale(1);
  env.Frames(10);
  EXPECT_GT(camera.transform().position().z, 60);
  env.world().Destroy(man);
  // One frame lets the destruction take effect before the resting position is read; the comparison
  // would otherwise include the last move.
  env.Frames(1);
  puff::Vec3 moved = camera.transform().position();
  env.Frames(10);
  EXPECT_EQ(camera.transform().position(), moved);
}

}  // namespace
}  // namespace game
