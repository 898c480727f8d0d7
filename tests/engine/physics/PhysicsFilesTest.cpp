/*
 * Feeds the physics through its JSON inputs, the project settings and the scene files, and checks
 * both what is taken up and how bad input is refused. The project file goes into an assets folder
 * before the engine is constructed, because the settings are read during that construction and a
 * bad one throws LoadError out of it. Scene files can be written later, since they are read at
 * LoadSceneNow. Refusals are matched by a part of the message that names the file and the place in
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FieldSource.h"
#include "engine/core/ProjectSettings.h"
#include "support/PhysicsTestObjects.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

// The returned config points at a new folder holding just this project.json, so a case sees no
// other asset. It has to be passed to the TestEngine constructor to have any effect.
EngineConfig WithProject(const std::string& projectJson) {
  EngineConfig c;
  c.assetsDir = test::MakeTempFolder("puff-assets");
  test::WriteFile(c.assetsDir / "project.json", projectJson);
  return c;
}

TEST(PhysicsFilesTest, LayersThatMeetAndGravityComeFromTheProjectFile) {
  test::TestEngine env(WithProject(R"({
    "layers": ["Default", "Man", "Ghost"],
    "physics": {"gravity": [0, 0, -5], "ignore": [["Man", "Ghost"]]}
  })"));
  World& w = env.world();
  // Layer numbers are positions in the "layers" list: 1 is Man and 2 is Ghost, the pair under
  // "ignore".
  test::StaticBox(w, "wall", {0, 0, -1}, {10, 10, 1}).SetLayer(2);
  Rigidbody& man = test::Ball(w, "man", {2, 0, 1});
  man.gameObject().SetLayer(1);
  Rigidbody& other = test::Ball(w, "other", {-2, 0, 1});
  // 90 frames are 1.5 s, in which a free fall at 5 covers about 5.6 units, from z = 1 to about
  // -4.6. The other ball stops on the wall's face at z = -0.5, with its centre one radius of 0.5
  // above it.
  env.Frames(90);
  EXPECT_LT(man.transform().position().z, -3);  // through the wall it does not meet
  EXPECT_NEAR(other.transform().position().z, 0, 0.05f);
}

TEST(PhysicsFilesTest, BodiesAndCollidersReadTheirFieldsFromSceneFiles) {
  test::TestEngine env;
  env.WriteAsset("scenes/S.json", R"({"objects": [{"name": "man", "components": [
    {"type": "Rigidbody", "mass": 3, "isKinematic": true, "useGravity": false, "drag": 0.5,
     "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true,
     "collisionDetectionMode": "Continuous"},
    {"type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": "Z",
     "center": [0, 1, 0], "isTrigger": true, "friction": 0.1}]}]})");
  env.world().LoadSceneNow("S");
  GameObject& man = *env.world().Find("man");
  auto& body = *man.GetComponent<Rigidbody>();
  EXPECT_EQ(body.mass(), 3);
  EXPECT_TRUE(body.isKinematic());
  EXPECT_FALSE(body.useGravity());
  EXPECT_TRUE(body.freezeRotation());
  EXPECT_EQ(body.collisionDetectionMode(), CollisionDetectionMode::Continuous);
  auto& capsule = *man.GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule.direction(), Axis::Z);
  EXPECT_EQ(capsule.height(), 3);
  EXPECT_EQ(capsule.center(), (Vec3{0, 1, 0}));
  EXPECT_TRUE(capsule.isTrigger());
  EXPECT_EQ(capsule.attachedRigidbody(), &body);
}

TEST(PhysicsFilesTest, BadValuesAreRefusedWithTheirPlace) {
  test::TestEngine env;
  env.WriteAsset("scenes/S.json", R"({"objects": [{"components": [
    {"type": "CapsuleCollider", "direction": "W"}]}]})");
  try {
    env.world().LoadSceneNow("S");
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("S.json: /objects/0/components/0/direction"),
              std::string::npos)
        << e.what();
  }
}

TEST(PhysicsFilesTest, BadProjectSettingsAreRefusedAndAnEngineCanStillStart) {
  // 4294967297 is 2^32 + 1 and would become a valid 1 if cut to 32 bits before the range check.
  // -1e39 fits a double but not a float, so it is refused by its path; -1e999 fits neither and is
  // refused while parsing, by line and column.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"physics": {"solverIterations": 0}})", "project.json: /physics/solverIterations"},
      {R"({"physics": {"solverIterations": 4294967297}})", "project.json: /physics/solverIterations"},
      {R"({"physics": {"gravity": [0, -1e39, 0]}})", "project.json: /physics/gravity"},
      {R"({"physics": {"gravity": [0, -1e999, 0]}})", "project.json: line 1, column 29: a number beyond"},
      {R"({"layers": [1]})", "project.json: /layers/0"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      test::TestEngine env(WithProject(text));
      // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test.
      ADD_FAILURE() << "started";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  // The settings are reached through a global accessor, so this also shows that no refused value
  // stays behind in them.
  test::TestEngine env;
  EXPECT_EQ(ProjectSettings::Get().solverIterations, 40);
}

}  // namespace
}  // namespace puff
