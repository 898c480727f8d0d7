// The world's hook lists and index by type must give the same answers, in the same order, as a
// walk over every object would: these cases change the lists while they are being walked.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/WorldDrawing.h"
#include "engine/core/internal/WorldInternal.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

std::vector<std::string> g_updates;

class Ticker : public Component {
 public:
  explicit Ticker(std::string name) : id(std::move(name)) {}
  void Update() override {
    g_updates.push_back(id);
    if (!once) return;
    auto run = std::move(once);
    once = nullptr;
    run();
  }
  void Want(bool wants) { SetWantsUpdate(wants); }
  std::string id;
  std::function<void()> once;  // run by the next Update
};
class LateTicker : public Component {
 public:
  LateTicker(std::string name, bool forPicture) : id(std::move(name)), forPicture(forPicture) {}
  void LateUpdate() override { g_updates.push_back(id); }
  bool LateUpdateOnlyWhileDrawn() const override { return forPicture; }
  std::string id;
  bool forPicture;
};
class Base : public Component {};
class DerivedA : public Base {};
class DerivedB : public Base {};
class Idle : public Component {};  // no hooks at all

class ComponentIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { g_updates.clear(); }
  Ticker& Make(const std::string& name, Transform* parent = nullptr) {
    return env.world().CreateObject(name, parent).AddComponent<Ticker>(name);
  }
  std::vector<std::string> OneFrame() {
    g_updates.clear();
    env.Frames(1);
    return g_updates;
  }
  test::TestEngine env;
};

using Names = std::vector<std::string>;

TEST_F(ComponentIndexTest, UpdatesFollowSceneObjectAndComponentOrderThroughHidingAndMoves) {
  Ticker& a = Make("a");
  Make("b");
  Ticker& c = Make("c");
  c.gameObject().AddComponent<Ticker>("c2");
  env.Frames(1);
  a.gameObject().SetActive(false);
  EXPECT_EQ(OneFrame(), (Names{"b", "c", "c2"}));
  a.gameObject().SetActive(true);  // shown again, in its old place
  EXPECT_EQ(OneFrame(), (Names{"a", "b", "c", "c2"}));
  Scene& later = env.world().CreateScene("Later");
  env.world().MoveGameObjectToScene(a.gameObject(), later);
  EXPECT_EQ(OneFrame(), (Names{"b", "c", "c2", "a"}));
}

TEST_F(ComponentIndexTest, ChangesMadeDuringThePassTakeEffectWhereAWalkWouldSeeThem) {
  Ticker& first = Make("first");
  Ticker& hidden = Make("hidden");
  Ticker& grows = Make("grows");
  Ticker& doomed = Make("doomed");
  env.Frames(1);
  first.once = [&] {
    hidden.gameObject().SetActive(false);
    grows.gameObject().AddComponent<Ticker>("added");  // starts next frame
    Make("made");
    env.world().Destroy(doomed.gameObject());  // no more hooks from the call on
  };
  EXPECT_EQ(OneFrame(), (Names{"first", "grows"}));
  EXPECT_EQ(OneFrame(), (Names{"first", "grows", "added", "made"}));
}

TEST_F(ComponentIndexTest, AComponentOutOfItsUpdatesComesBackWhereAWalkWouldSeeIt) {
  Ticker& a = Make("a");
  Ticker& b = Make("b");
  Ticker& c = Make("c");
  env.Frames(1);
  b.Want(false);
  c.Want(false);
  b.gameObject().SetActive(false);
  b.gameObject().SetActive(true);  // shown again, still out
  EXPECT_EQ(OneFrame(), (Names{"a"}));
  a.once = [&] { c.Want(true); };  // ahead of the pass: called this frame
  EXPECT_EQ(OneFrame(), (Names{"a", "c"}));
  c.once = [&] { b.Want(true); };  // behind it: from the next frame
  EXPECT_EQ(OneFrame(), (Names{"a", "c"}));
  EXPECT_EQ(OneFrame(), (Names{"a", "b", "c"}));
  b.once = [&] { b.Want(false); };  // out from its own call on
  EXPECT_EQ(OneFrame(), (Names{"a", "b", "c"}));
  EXPECT_EQ(OneFrame(), (Names{"a", "c"}));
}

// A type is found to have no Update of its own at the first one called; one of its kind that
// joined during that pass is still on the list then, and must come off it when it goes, even
// when it goes before a pass could drop it (the sanitizers see a call on freed memory otherwise).
class NoUpdateOfItsOwn : public Component {};

TEST_F(ComponentIndexTest, AComponentLeavesTheListsItIsOnAfterItsTypeIsFoundToLackAHook) {
  Ticker& spawner = Make("spawner");
  env.world().CreateObject("first").AddComponent<NoUpdateOfItsOwn>();
  GameObject* joined = nullptr;
  spawner.once = [&] {
    joined = &env.world().CreateObject("joined");
    joined->AddComponent<NoUpdateOfItsOwn>();
  };
  EXPECT_EQ(OneFrame(), (Names{"spawner"}));  // "first" is called and found to lack Update
  ASSERT_NE(joined, nullptr);
  env.world().Destroy(*joined);
  detail::WorldInternal::ProcessDestroys(env.world(), Time::time());  // as a LateUpdate's would
  EXPECT_EQ(OneFrame(), (Names{"spawner"}));
}

TEST_F(ComponentIndexTest, LateUpdatesForThePictureRunInTheirPlaceOnlyWhileSomethingDraws) {
  auto make = [&](const char* name, bool forPicture) -> GameObject& {
    GameObject& o = env.world().CreateObject(name);
    o.AddComponent<LateTicker>(name, forPicture);
    return o;
  };
  make("rules", false);
  GameObject& label = make("label", true);
  make("sound", false);
  make("look", true);
  env.Frames(1);
  EXPECT_EQ(OneFrame(), (Names{"rules", "sound"}));
  label.SetActive(false);
  label.SetActive(true);
  {
    WorldDrawing::Drawer window;
    EXPECT_EQ(OneFrame(), (Names{"rules", "label", "sound", "look"}));
  }
  EXPECT_EQ(OneFrame(), (Names{"rules", "sound"}));
}

// FixedUpdate needs no Start, so it shows which new objects a running pass takes in: those of
// scenes the pass has not reached yet, not those joining the scene it is in.
class FixedSpawner : public Component {
 public:
  void FixedUpdate() override {
    g_updates.push_back(gameObject().name());
    if (spawnIn.empty()) return;
    World& world = World::Get();
    Scene* active = world.GetActiveScene();
    world.SetActiveScene(world.GetSceneByName(spawnIn));
    world.CreateObject(gameObject().name() + "+").AddComponent<FixedSpawner>();
    world.SetActiveScene(active);
    spawnIn.clear();
  }
  std::string spawnIn;
};

TEST_F(ComponentIndexTest, AFixedPassTakesInObjectsOfScenesItHasNotReachedYet) {
  World& world = env.world();
  Scene& first = world.CreateScene("First");
  world.CreateScene("Second");
  world.SetActiveScene(&first);
  world.CreateObject("a").AddComponent<FixedSpawner>().spawnIn = "First";
  world.CreateObject("b").AddComponent<FixedSpawner>().spawnIn = "Second";
  env.engine->Frame(Time::kFixedDeltaTime);
  g_updates.clear();
  detail::WorldInternal::CallFixedUpdate(world);
  EXPECT_EQ(g_updates, (Names{"a", "b", "b+"}));
  g_updates.clear();
  detail::WorldInternal::CallFixedUpdate(world);
  EXPECT_EQ(g_updates, (Names{"a", "b", "a+", "b+"}));
}

TEST_F(ComponentIndexTest, ParentingUnderAHiddenObjectHidesAndShowingItBringsTheChildBack) {
  GameObject& parent = env.world().CreateObject("parent");
  Ticker& child = Make("child");
  parent.SetActive(false);
  child.transform().SetParent(&parent.transform(), false);
  EXPECT_FALSE(child.gameObject().activeInHierarchy());
  EXPECT_EQ(OneFrame(), Names{});
  parent.SetActive(true);
  EXPECT_TRUE(child.gameObject().activeInHierarchy());
  EXPECT_EQ(OneFrame(), Names{"child"});
}

TEST_F(ComponentIndexTest, LookupsByBaseTypeKeepFrameOrderAcrossDerivedTypes) {
  World& world = env.world();
  GameObject& one = world.CreateObject("one");
  auto& b1 = one.AddComponent<DerivedB>();
  GameObject& two = world.CreateObject("two");
  auto& a2 = two.AddComponent<DerivedA>();
  auto& b2 = two.AddComponent<DerivedB>();
  world.CreateObject("idle").AddComponent<Idle>();

  EXPECT_EQ(world.FindObjectOfType<Base>(), &b1);
  EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{&b1, &a2, &b2}));
  EXPECT_EQ(two.GetComponent<Base>(), &a2);
  EXPECT_EQ(two.GetComponent<DerivedB>(), &b2);
  EXPECT_EQ(two.GetComponent<Idle>(), nullptr);

  one.SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Base>(), &a2);
  EXPECT_EQ(world.FindObjectOfType<Base>(true), &b1);
  world.Destroy(a2);  // pending: gone from lookups at once
  EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{&b2}));
  world.Destroy(two);
  EXPECT_EQ(world.FindObjectOfType<Base>(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Base>(true), &b1);
}

TEST_F(ComponentIndexTest, AWalkOverTwoTypesKeepsObjectOrderWithTheFirstTypeAheadOnAnObject) {
  World& world = env.world();
  GameObject& moved = world.CreateObject("moved");  // first made, then in a later scene
  moved.AddComponent<DerivedA>();
  GameObject& both = world.CreateObject("both");
  both.AddComponent<DerivedA>();
  both.AddComponent<DerivedB>();
  world.CreateObject("onlyB").AddComponent<DerivedB>();
  world.CreateObject("hidden").AddComponent<DerivedB>().gameObject().SetActive(false);
  world.CreateObject("onlyA").AddComponent<DerivedA>();
  world.MoveGameObjectToScene(moved, world.CreateScene("Later"));

  Names seen;
  auto walk = [&](bool includeInactive) {
    seen.clear();
    world.ForEachObjectOfTypes<DerivedB, DerivedA>(
        [&](DerivedB& b) { seen.push_back("B:" + b.gameObject().name()); },
        [&](DerivedA& a) { seen.push_back("A:" + a.gameObject().name()); }, includeInactive);
    return seen;
  };
  EXPECT_EQ(walk(false), (Names{"B:both", "A:both", "B:onlyB", "A:onlyA", "A:moved"}));
  EXPECT_EQ(walk(true), (Names{"B:both", "A:both", "B:onlyB", "B:hidden", "A:onlyA", "A:moved"}));
}

}  // namespace
}  // namespace puff
