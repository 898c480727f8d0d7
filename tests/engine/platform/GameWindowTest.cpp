// Whole frames through the window on SDL's offscreen video driver: the world, then the
// interface over it, read back from the finished picture.

#include "engine/core/Screen.h"
#include "engine/platform/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/DebugDraw.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

// Builds an engine with a real window and loads a scene of flat, unlit colours, so that expected
// pixels are plain constants. Tests change the world, take a Shot and look at single pixels.
class GameWindowTest : public ::testing::Test {
 protected:
  test::TestEngine env;
  GameWindow* window = nullptr;

  void SetUp() override {
    // Must be set before the window is made, since SDL picks its video driver when it starts up.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      // The engine owns the window; the fixture only keeps a pointer to it.
      window =
          &env.engine->AddSubsystem(std::make_unique<GameWindow>(WindowSettings{120, 200, "test"}));
    } catch (const std::exception& e) {
      // Skipping in SetUp also keeps the test body from running, so no test meets the null window.
      GTEST_SKIP() << "no offscreen OpenGL window: " << e.what();
    }
    env.WriteAsset("materials/Red.json", R"({"color": "#ff0000", "unlit": true})");
    env.WriteAsset("materials/Green.json", R"({"color": "#00ff00", "unlit": true})");
    // Seen from z = -5 looking along +z: the red cube fills the middle, the green one sits up
    // and to the right, the blue square is the interface's bottom-left corner.
    env.WriteAsset("scenes/W.json", R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -5],
       "components": [{"type": "Camera", "backgroundColor": "#000000"}]},
      {"name": "Red", "scale": [2, 2, 2], "components": [
        {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "material": "Red"}]},
      {"name": "Green", "position": [1.2, 1.8, 0], "scale": [0.5, 0.5, 0.5], "components": [
        {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "material": "Green"}]},
      {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Corner", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "sizeDelta": [20, 20]},
          {"type": "RawImage", "color": "#0000ff"}]}]}]})");
    env.world().LoadSceneNow("W");
  }

  // The capture is only a request, and the single frame run after it draws the picture and writes
  // the file. Whatever should show must therefore be set up before the call. Later shots reuse the
  // same file name.
  Image Shot() {
    auto file = env.dataDir() / "shot.png";
    window->CaptureNextFrame(file);
    env.Frames(1);
    return Png::Read(file);
  }
  // Pixels are four bytes each, row after row from the top: (5, 195) in a picture 120 wide starts
  // at byte (195 * 120 + 5) * 4 = 93620. The coordinates must lie inside the picture, as nothing
  // checks them. Alpha is left out and given as 1.
  static Color Pixel(const Image& image, int x, int yFromTop) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(yFromTop) * image.width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  static void ExpectNear(Color actual, Color expected, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << where;
    EXPECT_NEAR(actual.g, expected.g, 0.02f) << where;
    EXPECT_NEAR(actual.b, expected.b, 0.02f) << where;
  }
};

const Color kBlack{0, 0, 0, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(GameWindowTest, WorldThenInterfaceInTheFinishedPicture) {
  EXPECT_EQ(Screen::width(), 120);
  EXPECT_EQ(Screen::height(), 200);
  DebugDraw::Line({-3, -2, 0}, {3, -2, 0}, {1, 1, 1, 1});
  Image image = Shot();
  ASSERT_EQ(image.width, 120);
  ExpectNear(Pixel(image, 60, 100), kRed, "middle");
  // At the depth z = 0 a unit is about 34.5 pixels, so the cube's centre at (1.2, 1.8) lies some
  // 41 pixels right of the middle and 62 above it.
  ExpectNear(Pixel(image, 101, 38), kGreen, "up and right");
  ExpectNear(Pixel(image, 18, 20), kBlack, "up and left: background");
  // Rows count from the top while the interface is anchored at the bottom, so its corner square is
  // near row 199.
  ExpectNear(Pixel(image, 5, 195), kBlue, "interface over the world");
  // The debug line crosses column 40 near row 169 (a line is one pixel; allow for rounding).
  float brightest = 0;
  // The green channel is enough to tell the white line from the black background.
  for (int row = 165; row <= 173; ++row) brightest = std::max(brightest, Pixel(image, 40, row).g);
  EXPECT_GT(brightest, 0.9f) << "debug line";
}

TEST_F(GameWindowTest, OwnMaterialsAndHiddenObjectsShowInTheNextFrame) {
  GameObject* red = env.world().Find("Red");
  GameObject* green = env.world().Find("Green");
  red->GetComponent<MeshRenderer>()->material()->color = kBlue;
  Image image = Shot();
  ExpectNear(Pixel(image, 60, 100), kBlue, "the instance colour");
  ExpectNear(Pixel(image, 101, 38), kGreen, "others keep theirs");
  // Two ways of hiding are covered: the whole object here, and only the renderer of an object that
  // stays active below.
  red->SetActive(false);
  green->GetComponent<MeshRenderer>()->SetEnabled(false);
  image = Shot();
  ExpectNear(Pixel(image, 60, 100), kBlack, "hidden object");
  ExpectNear(Pixel(image, 101, 38), kBlack, "disabled renderer");
}

TEST_F(GameWindowTest, TheSunCastsShadowsOnLitSurfaces) {
  // Looking straight down at a white floor; the sun comes down slanted towards +z, so the
  // raised box throws its shadow on the +z side.
  env.WriteAsset("materials/White.json", R"({"color": "#ffffff"})");
  // The sun's direction is 60 degrees below the horizon, so a point at height h throws its shadow
  // 0.58 * h along +z. The box reaches from y = 0.5 to 1.5, which puts its shadow at about z =
  // -0.2 to 1.4 and x = -0.5 to 0.5.
  env.WriteAsset("scenes/S.json", R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Sun", "rotation": [60, 0, 0], "components": [{"type": "Light"}]},
    {"name": "Floor", "components": [
      {"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "material": "White"}]},
    {"name": "Box", "position": [0, 1, 0], "components": [
      {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "material": "White"}]}]})");
  env.world().LoadSceneNow("S");
  Image image = Shot();
  auto floorAt = [&](Vec3 world) {
    Vec3 p = Camera::main()->WorldToScreenPoint(world);
    // Screen points count y from the bottom and picture rows from the top, hence the flip: y = 60
    // in a picture 200 high is row 139.
    return Pixel(image, static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
  };
  // The floor at z = 1 is in the shadow yet not covered by the box as the camera sees it; the
  // other two points lie outside the shadow.
  Color shadowed = floorAt({0, 0, 1}), lit = floorAt({0, 0, -2}), beside = floorAt({2, 0, 1});
  EXPECT_LT(shadowed.r, lit.r - 0.1f) << "behind the box, out of the sun";
  EXPECT_NEAR(beside.r, lit.r, 0.02f) << "beside the shadow, lit like the rest";
}

}  // namespace
}  // namespace puff
