#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

TEST(CameraTest, WorldToScreenAndBackThroughTheSamePixel) {
  test::TestEngine env;
  auto& o = env.world().CreateObject("cam");
  o.SetTag("MainCamera");
  o.transform().SetPosition({0, 10, -10});
  o.transform().SetRotation(Quat::Euler({40, 10, 0}));
  auto& cam = o.AddComponent<Camera>();
  ASSERT_EQ(Camera::main(), &cam);

  Vec3 centre = cam.WorldToScreenPoint(o.transform().position() + o.transform().forward() * 5);
  EXPECT_NEAR(centre.x, Screen::width() / 2.0f, 1e-3);
  EXPECT_NEAR(centre.y, Screen::height() / 2.0f, 1e-3);
  EXPECT_NEAR(centre.z, 5, 1e-4);

  Vec3 world{3, 0, 7};
  Vec3 screen = cam.WorldToScreenPoint(world);
  Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
  Vec3 toWorld = (world - ray.origin).Normalized();
  EXPECT_NEAR(Dot(toWorld, ray.direction), 1.0f, 1e-5);
  // Right of the view is right on screen, up is up.
  EXPECT_GT(cam.WorldToScreenPoint(world + o.transform().right()).x, screen.x);
  EXPECT_GT(cam.WorldToScreenPoint(world + o.transform().up()).y, screen.y);
}

}  // namespace
}  // namespace puff
