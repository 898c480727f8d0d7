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

// The main camera is the first shown one tagged "MainCamera", whatever comes before it; without
// one, the first shown camera; a hidden camera is never it.
TEST(CameraTest, MainIsTheFirstShownTaggedCameraElseTheFirstShown) {
  test::TestEngine env;
  EXPECT_EQ(Camera::main(), nullptr);
  auto& untagged = env.world().CreateObject("overlay").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &untagged);
  env.world().CreateObject("marker").SetTag("MainCamera");  // tagged, but no camera on it
  auto& hiddenObject = env.world().CreateObject("hidden");
  hiddenObject.SetTag("MainCamera");
  hiddenObject.AddComponent<Camera>();
  hiddenObject.SetActive(false);
  EXPECT_EQ(Camera::main(), &untagged);
  auto& mainObject = env.world().CreateObject("main");
  mainObject.SetTag("MainCamera");
  auto& tagged = mainObject.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &tagged);
  mainObject.SetActive(false);
  EXPECT_EQ(Camera::main(), &untagged);
}

// The camera keeps its place and axes between projections; a move of it or of a rig above it
// is seen at the next one.
TEST(CameraTest, ProjectsFromWhereItIsNowAfterItOrItsRigMoves) {
  test::TestEngine env;
  auto& rig = env.world().CreateObject("rig");
  auto& o = env.world().CreateObject("cam");
  o.transform().SetParent(&rig.transform());
  auto& cam = o.AddComponent<Camera>();
  Vec3 world{0, 0, 10};
  Vec3 before = cam.WorldToScreenPoint(world);
  EXPECT_NEAR(before.z, 10, 1e-4);

  o.transform().SetLocalPosition({0, 0, 4});
  EXPECT_NEAR(cam.WorldToScreenPoint(world).z, 6, 1e-4) << "the camera moved";
  rig.transform().SetLocalPosition({0, 0, 2});
  EXPECT_NEAR(cam.WorldToScreenPoint(world).z, 4, 1e-4) << "its rig moved";
  rig.transform().SetLocalRotation(Quat::Euler({0, 90, 0}));
  Vec3 turned = cam.WorldToScreenPoint(world);
  EXPECT_NEAR(turned.z, -4, 1e-4) << "its rig turned: the camera, now at (4, 0, 2), looks along x";
  EXPECT_EQ(cam.WorldToScreenPoint(world), turned) << "unchanged, the same again";
}

}  // namespace
}  // namespace puff
