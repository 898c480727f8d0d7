/*
 * Exercises the helpers of Utils that work on game objects: searches by distance, centres, debug
 * lines, layers, meshes, printing and frame delays. Each test builds its objects in a fresh engine
 * and checks the result together with the captured log, since many of these helpers report bad
 * input by a message and not by an exception. Debug lines and layer names are held outside the
 * fixture, so the tests that use them reset them by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "engine/core/CaptureSink.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "game/util/Utils.h"
#include "support/TestEngine.h"

namespace game {
namespace {

using puff::GameObject;
using puff::Ref;
using puff::Vec3;

// The nearest search and the radius search both log this text, so the tests tell them apart by how
// often it appears.
constexpr const char* kEmpty = "OBJECT LIST TO FIND NEAREST IS EMPTY!";

class UtilsObjectsTest : public ::testing::Test {
 protected:
  GameObject& At(Vec3 position) {
    GameObject& o = env.world().CreateObject("o");
    o.transform().SetPosition(position);
    return o;
  }
  // Returns a reference that outlived its object and now reads as null. The frame after Destroy
  // lets the removal take effect.
  Ref<GameObject> Destroyed() {
    Ref<GameObject> o(&At({0, 0, 0}));
    env.world().Destroy(*o);
    env.Frames(1);
    return o;
  }

  puff::test::TestEngine env;
  // Created after the engine, so messages from the engine's own start are not in the counts.
  puff::CaptureSink log;
};

TEST_F(UtilsObjectsTest, NearestOfEqualDistancesIsTheEarlier) {
  GameObject& first = At({1, 0, 0});
  // The first two are both at distance 1, so the second must not displace the first.
  Utils::Objects objects{&first, &At({0, -1, 0}), &At({3, 0, 0})};
  EXPECT_EQ(Utils::GetNearestObjectToPoint({0, 0, 0}, &objects), &first);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(UtilsObjectsTest, NearestTakesDestroyedEntriesOutWithOneMessageEach) {
  Ref<GameObject> dead = Destroyed();
  GameObject& far = At({5, 0, 0});
  GameObject& near = At({1, 0, 0});
  Utils::Objects objects{dead, &far, &near};
  EXPECT_EQ(Utils::GetNearestObjectToPoint({0, 0, 0}, &objects), &near);
  // The list is passed by pointer because the search edits it: the dead entry is gone and the
  // others keep their order.
  EXPECT_EQ(objects, (Utils::Objects{&far, &near}));
  EXPECT_EQ(log.Count("Some of objects in list are null"), 1);
  EXPECT_EQ(log.Entries().size(), 1u);

  // The same dead object listed twice counts as two entries, which adds two messages to the
  // earlier one and makes three.
  Utils::Objects onlyDead{dead, dead};
  EXPECT_EQ(Utils::GetNearestObjectToPoint({0, 0, 0}, &onlyDead), nullptr);
  EXPECT_TRUE(onlyDead.empty());
  EXPECT_EQ(log.Count("Some of objects in list are null"), 3);
}

TEST_F(UtilsObjectsTest, NearestOfNoListOrAnEmptyOne) {
  // A missing list gives null in silence, while an empty list gives null and a message.
  EXPECT_EQ(Utils::GetNearestObjectToPoint({0, 0, 0}, nullptr), nullptr);
  EXPECT_TRUE(log.Entries().empty());
  Utils::Objects empty;
  EXPECT_EQ(Utils::GetNearestObjectToPoint({0, 0, 0}, &empty), nullptr);
  EXPECT_EQ(log.Count(kEmpty), 1);
}

TEST_F(UtilsObjectsTest, ExactlyAtTheRadiusIsOutside) {
  GameObject& inside = At({0, 1.5f, 0});
  GameObject& nearer = At({0, 0, 0.5f});
  GameObject& onBorder = At({2, 0, 0});
  Utils::Objects objects{&inside, &onBorder, &nearer};
  // Distances are 1.5, 2 and 0.5 against a radius of 2, so only the middle one is dropped. The
  // result keeps the order of the list and is not sorted by distance.
  EXPECT_EQ(Utils::GetObjectsInRadius({0, 0, 0}, objects, 2), (Utils::Objects{&inside, &nearer}));
  EXPECT_EQ(Utils::GetNearestObjectInRadius({0, 0, 0}, objects, 2), &nearer);
  EXPECT_TRUE(log.Entries().empty());

  // Nothing inside: the nearest step gets an empty list and says so.
  EXPECT_EQ(Utils::GetNearestObjectInRadius({0, 0, 0}, {&onBorder}, 2), nullptr);
  EXPECT_EQ(log.Count(kEmpty), 1);
  // No objects at all: only the radius step speaks.
  log.Clear();
  // An empty input gives no list at all, which differs from the empty list that results when
  // nothing lies inside the radius.
  EXPECT_EQ(Utils::GetObjectsInRadius({0, 0, 0}, {}, 2), std::nullopt);
  EXPECT_EQ(Utils::GetNearestObjectInRadius({0, 0, 0}, {}, 2), nullptr);
  // One message from each of the two calls. The second would have logged twice if the nearest step
  // had also run.
  EXPECT_EQ(log.Count(kEmpty), 2);
}

TEST_F(UtilsObjectsTest, CentreIgnoresInactiveObjectsButTheFirst) {
  GameObject& a = At({0, 0, 0});
  GameObject& b = At({4, 2, 0});
  GameObject& hidden = At({100, 100, 100});
  hidden.SetActive(false);
  // The average of (0, 0, 0) and (4, 2, 0); the hidden object would have pulled it far away.
  EXPECT_EQ(Utils::GetGeometicCenterOfObjects({&a, &b, &hidden}), Vec3(2, 1, 0));
  EXPECT_EQ(Utils::GetGeometicCenterOfObjects({&hidden}), Vec3(100, 100, 100));
  // The first object counts even when inactive. Without it the centre would be (4, 2, 0), the
  // position of `b` alone.
  a.SetActive(false);
  EXPECT_EQ(Utils::GetGeometicCenterOfObjects({&a, &b}), Vec3(2, 1, 0));
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(Utils::GetGeometicCenterOfObjects({}), Vec3(0, 0, 0));
  EXPECT_EQ(log.Count("LIST IS EMPTY"), 1);
}

TEST_F(UtilsObjectsTest, WideLinesSpreadAcrossTheBandFacingTheCamera) {
  GameObject& cam = At({0, 10, 0});
  cam.SetTag("MainCamera");
  cam.AddComponent<puff::Camera>();
  Vec3 p1{0, 0, 0}, p2{0, 0, 4};  // the camera looks down on it: the side vector is -x
  struct Case {
    float width;
    std::vector<float> offsets;
  };
  // Lines are spread evenly from one edge of the band to the other: width 3 gives three, at 1.5, 0
  // and -1.5, and width 2 gives two, at 1 and -1. A single line stays in the middle, and width 0
  // draws none. The first offset is positive because the row starts half a width against the side
  // vector.
  for (const Case& c :
       {Case{0.5f, {0}}, Case{1, {0}}, Case{3, {1.5f, 0, -1.5f}}, Case{2, {1, -1}}, Case{0, {}}}) {
    SCOPED_TRACE(c.width);
    // Drawn lines pile up across calls, so each case starts from an empty list.
    puff::DebugDraw::Clear();
    Utils::DrawLine(p1, p2, c.width);
    const auto& lines = puff::DebugDraw::Lines();
    ASSERT_EQ(lines.size(), c.offsets.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].from, p1 + Vec3(c.offsets[i], 0, 0));
      EXPECT_EQ(lines[i].to, p2 + Vec3(c.offsets[i], 0, 0));
    }
  }
}

TEST_F(UtilsObjectsTest, WideLineWithoutACameraIsAnError) {
  puff::DebugDraw::Clear();
  Utils::DrawLine({0, 0, 0}, {1, 0, 0}, 3);
  EXPECT_TRUE(puff::DebugDraw::Lines().empty());
  // Without a camera there is no side to spread to, so nothing is drawn, not even the middle line.
  EXPECT_EQ(log.Errors().size(), 1u);
  Utils::DrawLine({0, 0, 0}, {1, 0, 0}, 1);  // a thin line needs no camera
  EXPECT_EQ(puff::DebugDraw::Lines().size(), 1u);
}

TEST_F(UtilsObjectsTest, ChildrenAreTheDirectOnes) {
  GameObject& parent = At({0, 0, 0});
  GameObject& child = env.world().CreateObject("child", &parent.transform());
  env.world().CreateObject("grandchild", &child.transform());
  EXPECT_EQ(Utils::GetAllChildren(parent), (Utils::Objects{&child}));
}

TEST_F(UtilsObjectsTest, LayersByName) {
  // Layer names are shared settings that outlast this test, so the name set here is taken back on
  // the last line.
  puff::ProjectSettings::Get().SetLayerName(9, "Table");
  GameObject& parent = At({0, 0, 0});
  GameObject& child = env.world().CreateObject("child", &parent.transform());
  Utils::SetLayer(parent, REnum::Name(Utils::Layers::Table));
  EXPECT_EQ(parent.layer(), 9);
  // Setting a layer does not reach down to children.
  EXPECT_EQ(child.layer(), 0);
  EXPECT_EQ(Utils::GetLayerInt("Table"), 9);
  // An unknown name is reported in two ways: the lookup answers -1, while SetLayer throws and
  // leaves the object's layer as it was.
  EXPECT_EQ(Utils::GetLayerInt("Nowhere"), -1);
  EXPECT_THROW(Utils::SetLayer(parent, "Nowhere"), std::invalid_argument);
  EXPECT_EQ(parent.layer(), 9);
  puff::ProjectSettings::Get().SetLayerName(9, "");
}

TEST_F(UtilsObjectsTest, MeshesGoOnlyToAndFromMeshHolders) {
  const puff::MeshRef& sphere = puff::Mesh::Primitive(puff::PrimitiveType::Sphere);
  const puff::MeshRef& cube = puff::Mesh::Primitive(puff::PrimitiveType::Cube);
  GameObject& target = At({0, 0, 0});
  auto& holder = target.AddComponent<puff::MeshFilter>();
  GameObject& donor = At({0, 0, 0});
  donor.AddComponent<puff::MeshFilter>().SetMesh(cube);
  GameObject& emptyDonor = At({0, 0, 0});
  // Has a holder but no mesh in it, which is a different failure from `bare`, which has no holder
  // at all.
  emptyDonor.AddComponent<puff::MeshFilter>();
  GameObject& bare = At({0, 0, 0});

  Utils::SetMeshObjMesh(target, sphere);
  EXPECT_EQ(holder.sharedMesh(), sphere);
  Utils::SetMeshObjObj(target, donor);
  EXPECT_EQ(holder.sharedMesh(), cube);
  // Given an object and a mesh, this has the same effect as SetMeshObjMesh.
  Utils::Ex(target, sphere);
  EXPECT_EQ(holder.sharedMesh(), sphere);
  EXPECT_TRUE(log.Entries().empty());

  // Each of these writes one message and changes nothing.
  Utils::SetMeshObjMesh(bare, sphere);
  Utils::SetMeshObjObj(target, emptyDonor);
  Utils::SetMeshObjObj(target, bare);
  Utils::SetMeshObjObj(bare, donor);
  EXPECT_EQ(holder.sharedMesh(), sphere);
  EXPECT_EQ(log.Entries().size(), 4u);
}

TEST_F(UtilsObjectsTest, PrintsListsAsOneMessage) {
  // The separator goes between elements only, an empty list gets a fixed message in place of a
  // blank one, and enum values are printed by name.
  Utils::PrintList(std::vector<int>{1, 2, 3}, ", ");
  Utils::PrintList(std::vector<float>{}, ", ");
  Utils::PrintArray(std::array{Utils::Scenes::StartMenuScene, Utils::Scenes::Game}, "|");
  std::vector<std::string> lines;
  for (const auto& e : log.Entries()) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<std::string>{"1, 2, 3", "LIST IS EMPTY!", "StartMenuScene|Game"}));
}

TEST_F(UtilsObjectsTest, FrameDelayCompletesInALaterFrame) {
  env.Frames(1);
  Delay delay = Utils::FrameDelay();
  EXPECT_EQ(delay.Milliseconds(), 16);  // 1/60 s cut to whole milliseconds
  EXPECT_FALSE(delay.IsCompleted());
  // A frame adds about 16.7 ms, which is more than the 16 the delay asks for, so a single one is
  // enough. This depends on the cut to whole milliseconds: rounding up to 17 would ask for more
  // than one frame.
  env.Frames(1);
  EXPECT_TRUE(delay.IsCompleted());
}

}  // namespace
}  // namespace game
