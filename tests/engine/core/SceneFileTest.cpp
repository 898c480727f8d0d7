/*
 * Writes scenes and templates as JSON assets, loads them through a test engine and checks the
 * objects that come out, or the LoadError that is thrown. Door, Latch and Frame are registered
 * here so that the loader has fields of many kinds to fill: numbers, text, vectors, references,
 * lists and nested records. The tables of faulty files run through ExpectRefused, which checks
 * both the message and that no scene stays loaded. Templates are tried in two ways, named inside a
 * scene or another template, and copied by Instantiate. An asset has to be written before the load
 * that names it, and an async load of a good file needs a frame to complete.
 */
#include <gtest/gtest.h>

#include "engine/core/ProjectSettings.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Template.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

// Carries plain numbers, a flag, text, a vector, references to an object and to a component, and a
// list of references, so one type covers most of what the loader fills. awakeHp is left out of
// Describe: files cannot set it, and it records only what hp held when Awake ran.
class Door : public Component {
 public:
  // An unlikely number, so that an hp no file has set can be told from one that was filled in.
  float hp = 5555;
  int count = 0;
  bool open = false;
  std::string label;
  Vec3 offset;
  Ref<GameObject> target;
  Ref<Door> other;
  std::vector<Ref<GameObject>> parts;
  // Stays -1 until Awake runs, so checking it for another value also proves that Awake was called.
  int awakeHp = -1;
  void Awake() override { awakeHp = static_cast<int>(hp); }

  // The names given here are the keys a file may use for a Door. A key outside the list, such as
  // hpp, is refused as an unknown field, so a new field needs its line here before a file can name
  // it.
  static void Describe(TypeBuilder<Door>& t) {
    t.Field("hp", &Door::hp)
        .Field("count", &Door::count)
        .Field("open", &Door::open)
        .Field("label", &Door::label)
        .Field("offset", &Door::offset)
        .Field("target", &Door::target)
        .Field("other", &Door::other)
        .Field("parts", &Door::parts);
  }
};
PUFF_REGISTER_COMPONENT(Door)

// No editable fields, so no Describe.
class Latch : public Component {};
// A type without Describe can still be named in a file, but a field given for it is refused, as
// the "hp" on a Latch in the malformed cases shows.
PUFF_REGISTER_COMPONENT(Latch)

struct Hinge {
  float angle = 0;
  Ref<GameObject> pin;
  // Hinge describes its fields as a component does, yet is not registered: it is a plain value
  // that files reach only through the Frame fields holding it, never by a "type" of its own.
  static void Describe(TypeBuilder<Hinge>& t) {
    t.Field("angle", &Hinge::angle).Field("pin", &Hinge::pin);
  }
};

// Numbered as it is made: a field a file leaves out keeps what its own construction gave it.
class Frame : public Component {
 public:
  // One counter for all frames of the process, never reset, so tests may compare the serials of
  // two frames but must not expect a fixed number.
  static inline int made = 0;
  // Described, but set by no file here. A copy that took the value over from the template's own
  // build would repeat that number instead of getting the next one.
  int serial = ++made;
  Hinge hinge;
  std::vector<Hinge> hinges;
  Ref<Door> door;

  static void Describe(TypeBuilder<Frame>& t) {
    t.Field("serial", &Frame::serial)
        .Field("hinge", &Frame::hinge)
        .Field("hinges", &Frame::hinges)
        .Field("door", &Frame::door);
  }
};
PUFF_REGISTER_COMPONENT(Frame)

class SceneFileTest : public ::testing::Test {
 protected:
  // Loading `scene` from `text` is refused with an error that contains `message`, and leaves
  // nothing of the scene loaded.
  void ExpectRefused(const std::string& scene, const std::string& text, const std::string& message) {
    // Cut to 200 characters because one case nests 20000 objects and would flood the output of a
    // failure.
    SCOPED_TRACE(scene + ": " + text.substr(0, 200));
    env.WriteAsset("scenes/" + scene + ".json", text);
    try {
      env.world().LoadSceneNow(scene, LoadSceneMode::Additive);
      // Reached only if nothing was thrown. Without it a faulty file that loads would skip the
      // catch block and its message would go unchecked.
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
    EXPECT_FALSE(env.world().IsSceneLoaded(scene));
  }

  // gtest makes a new fixture for each test, so scenes do not carry over between tests. The cases
  // of one table do share this engine, and what one of them left behind would be seen by the next.
  test::TestEngine env;
};

// A names "b" before B appears in the text, so references can be filled only once the later
// objects exist too. A reference to a component, like other, is written as the id of the object
// that holds it.
TEST_F(SceneFileTest, FieldsReferencesAndHierarchyComeFromTheFile) {
  env.WriteAsset("scenes/S.json", R"({"objects": [
    {"name": "A", "id": "a", "tag": "Gate", "position": [1, 2, 3],
     "components": [{"type": "Door", "hp": 30, "label": "x", "offset": [0, 1, 0],
                     "target": "b", "other": "b", "parts": ["a", "b"]}],
     "children": [{"name": "Child", "active": false}]},
    {"name": "B", "id": "b", "components": [{"type": "Door", "count": 2}, {"type": "Latch"}]}
  ]})");
  Scene& scene = env.world().LoadSceneNow("S");
  // Two and not three: Child hangs below A and is no root. Roots keep the order of the file, so
  // index 0 is A.
  ASSERT_EQ(scene.GetRootGameObjects().size(), 2u);
  GameObject& a = *scene.GetRootGameObjects()[0];
  Door& door = *a.GetComponent<Door>();
  EXPECT_EQ(door.awakeHp, 30);  // fields are filled before Awake
  EXPECT_EQ(door.count, 0);     // left out: keeps its construction value
  EXPECT_EQ(door.target->name(), "B");
  EXPECT_EQ(door.other->count, 2);
  EXPECT_NE(door.target->GetComponent<Latch>(), nullptr);
  EXPECT_EQ(door.parts.size(), 2u);
  EXPECT_EQ(a.transform().position(), (Vec3{1, 2, 3}));
  EXPECT_TRUE(a.CompareTag("Gate"));
  // An inactive object is built like the rest and stays reachable through its parent; only its
  // flag differs.
  EXPECT_FALSE(a.transform().GetChild(0).gameObject().activeSelf());
}

// Faults in the JSON itself are placed by line and column, faults in its content by a path of keys
// and indexes counted from 0. In the first case the text is 13 characters long, so column 14 is
// the spot just past its end, where more was expected.
TEST_F(SceneFileTest, MalformedFilesAreRefusedWholeWithFileAndPlace) {
  struct Case {
    const char* text;
    // Searched for inside the whole error text, so it may stop early, as the one for the template
    // "Missing" does.
    const char* message;
  };
  // The three oversized numbers fail at different stages. 1e400 is beyond even a double, so the
  // parser stops at its first digit, column 28. 1e39 and -1e300 fit a double but not a float,
  // whose limit is about 3.4e38, so they pass the parser and are refused by path when the field is
  // read.
  const Case cases[] = {
      {"{\"objects\": [", "Bad.json: line 1, column 14: not valid JSON"},
      {"[]", "Bad.json: /: expected an object with \"objects\""},
      {R"({"objects": [{"nmae": "x"}]})", "Bad.json: /objects/0/nmae: unknown key"},
      {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
       "Bad.json: /objects/0/components/0/type: unknown component type \"Nope\""},
      {R"({"objects": [{"components": [{"type": "Door", "hpp": 1}]}]})",
       "Bad.json: /objects/0/components/0/hpp: unknown field of Door"},
      {R"({"objects": [{"components": [{"type": "Latch", "hp": 1}]}]})",
       "Bad.json: /objects/0/components/0/hp: unknown field of Latch"},
      {R"({"objects": [{"components": [{"type": "Door", "hp": "many"}]}]})",
       "Bad.json: /objects/0/components/0/hp: expected a number, got a string"},
      {R"({"objects": [{"components": [{"type": "Door", "count": 1.5}]}]})",
       "Bad.json: /objects/0/components/0/count: expected a whole number in range"},
      {R"({"objects": [{"name": "Hall", "children": [{"name": "Door1", "components": [{"type": "Door", "target": "ghost"}]}]}]})",
       "Bad.json: object \"Hall/Door1\" at /objects/0/children/0/components/0/target: no object with id \"ghost\" in this file"},
      {R"({"objects": [{"id": "p", "name": "Post"}, {"name": "Door1", "components": [{"type": "Door", "other": "p"}]}]})",
       "Bad.json: object \"Door1\" at /objects/1/components/0/other: object \"Post\" has no component"},
      {R"({"objects": [{"layer": "Nowhere"}]})", "Bad.json: /objects/0/layer: unknown layer"},
      {R"({"objects": [{"position": [1, 2]}]})", "Bad.json: /objects/0/position: expected 3 numbers"},
      {R"({"objects": [{"template": "Missing"}]})", "Bad.json: /objects/0/template: template \"Missing\""},
      {R"({"objects": [{"id": "x"}, {"id": "x"}]})", "Bad.json: /objects/1/id: id \"x\" is used twice"},
      {"{\"objects\": [{\"position\": [1e400, 0, 0]}]}",
       "Bad.json: line 1, column 28: a number beyond the range of numbers"},
      {R"({"objects": [{"position": [1e39, 0, 0]}]})",
       "Bad.json: /objects/0/position/0: expected a number within float range"},
      {R"({"objects": [{"components": [{"type": "Door", "hp": -1e300}]}]})",
       "Bad.json: /objects/0/components/0/hp: expected a number within float range"},
      {R"({"objects": [{"name": 7}]})",
       "Bad.json: /objects/0/name: expected a string, got a number"},
      {R"({"objects": [{"template": 7}]})", "Bad.json: /objects/0/template: expected a string"},
  };
  // Each case writes over the same Bad.json, so a load has to read the file afresh; a remembered
  // text would give the message of an earlier case.
  for (const Case& c : cases) ExpectRefused("Bad", c.text, c.message);
}

// A name longer than the file system allows must be a refusal, not a file system exception.
TEST_F(SceneFileTest, OverlongNamesAreRefusedAsNotPlain) {
  // 300 characters exceed the 255 bytes that common Linux file systems allow for one name.
  std::string longName(300, 'm');
  env.WriteAsset("scenes/S.json", R"({"objects": [{"template": ")" + longName + R"("}]})");
  try {
    env.world().LoadSceneNow("S");
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    // The place given is the scene's template key, since that is where the bad name stands.
    EXPECT_NE(std::string(e.what()).find("S.json: /objects/0/template"), std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("not a plain name"), std::string::npos) << e.what();
  }
  EXPECT_THROW(env.world().LoadSceneNow(longName), LoadError);
  // The async call reports the same refusal through its result instead of throwing, and does so at
  // once: no frame has run when failed is read.
  EXPECT_TRUE(env.world().LoadSceneAsync(longName)->failed);
}

// Returns an object nested depth levels deep, with inner as the content of the deepest one.
// Nested(3) gives {"children": [{"children": [{}]}]}: the loops start at 1, so they add depth - 1
// wrappers and a depth of 1 is the bare innermost object.
std::string Nested(int depth, const std::string& inner = "") {
  std::string text;
  for (int i = 1; i < depth; ++i) text += R"({"children": [)";
  text += "{" + inner + "}";
  for (int i = 1; i < depth; ++i) text += "]}";
  return text;
}

// Deep trees are refused before they can exhaust the stack in the build or in later walks.
TEST_F(SceneFileTest, NestingIsLimitedAcrossTemplateCopies) {
  // A tree of exactly this depth must still load, which pins the edge of the limit. The messages
  // below spell it out as 256, so they have to change along with the constant.
  const int limit = SceneFile::kMaxDepth;
  env.WriteAsset("scenes/Fits.json", R"({"objects": [)" + Nested(limit) + "]}");
  EXPECT_NO_THROW(env.world().LoadSceneNow("Fits", LoadSceneMode::Additive));

  struct Case {
    const char* scene;
    std::string text;
    const char* message;
  };
  // 200 levels are within the limit, and so are the 100 of the scene that uses Tall. With the copy
  // standing at the scene's hundredth level the tree is 99 + 200 = 299 deep, so the count has to
  // carry on into the copy.
  env.WriteAsset("templates/Tall.json", Nested(200));
  // Copying Self would never end. It is refused for holding a copy of itself, with its own message
  // rather than the one about depth.
  env.WriteAsset("templates/Self.json", R"({"children": [{"template": "Self"}]})");
  // The empty object in front of the deep one moves it to index 1, which shows that the message
  // names the right root.
  const Case cases[] = {
      {"Deep", R"({"objects": [{}, )" + Nested(20000) + "]}",
       "Deep.json: /objects/1: objects nested more than 256 deep"},
      {"DeepCopy", R"({"objects": [)" + Nested(100, R"("template": "Tall")") + "]}",
       "Tall.json: /: objects nested more than 256 deep"},
      {"Loop", R"({"objects": [{"template": "Self"}]})", "Self.json: the template holds a copy"},
  };
  for (const Case& c : cases) ExpectRefused(c.scene, c.text, c.message);
}

// A scene's name becomes part of a path under the scenes folder, so separators and dots could lead
// elsewhere. Both ways of loading refuse such a name, one by throwing and the other by a result
// that has failed before any frame runs.
TEST_F(SceneFileTest, SceneNamesMustBePlain) {
  for (const char* name : {"../settings", "a/b", "..", ""}) {
    EXPECT_THROW(env.world().LoadSceneNow(name), LoadError) << name;
    EXPECT_TRUE(env.world().LoadSceneAsync(name)->failed) << name;
  }
}

TEST_F(SceneFileTest, TemplatesAreCopiedAtAPositionAwakeBeforeReturnAndPatchable) {
  env.WriteAsset("templates/Gate.json", R"({"name": "GateRoot", "rotation": [0, 90, 0],
    "children": [{"name": "Gate", "id": "g", "components": [{"type": "Door", "hp": 12, "target": "g"}]}]})");
  env.WriteAsset("scenes/S.json", R"({"objects": [
    {"template": "Gate", "name": "First", "position": [0, 0, 5],
     "components": [{"type": "Door", "hp": 40}]}]})");
  Scene& scene = env.world().LoadSceneNow("S");
  Door* placed = scene.GetRootGameObjects()[0]->GetComponentInChildren<Door>();
  // The patch stands on the copy's root, which has no Door of its own. That this Door has hp 40
  // and a target on its own object shows the patch reached the one on the child instead of adding
  // a second.
  EXPECT_EQ(placed->hp, 40);
  EXPECT_EQ(placed->target.Get(), &placed->gameObject());  // references stay inside the copy

  auto templ = env.engine->assets().Load<Template>("Gate");
  GameObject& copy = env.world().Instantiate(*templ, {1, 2, 3});
  Door* door = copy.GetComponentInChildren<Door>();
  // 12 and not 40, as the patch changed only the scene's own copy. No frame has run since
  // Instantiate, so Awake was called within it.
  EXPECT_EQ(door->awakeHp, 12);
  EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(copy.transform().rotation(), Quat::Identity());  // copies come with no rotation
  // No scene was passed in: the copy joins S, the only one loaded here.
  EXPECT_EQ(copy.scene(), &scene);
}

// Copies are made from what the template's load built, not from its file: each must come out as
// that build did, with its references on its own objects, a patch of a record keeping what the
// patch leaves out, and the fields no file names left as construction made them.
TEST_F(SceneFileTest, CopiesOfNestedTemplatesComeOutAsTheirFilesSayEachOnItsOwnObjects) {
  // The layer must have its name before the template is loaded, because an unknown layer name is
  // refused.
  ProjectSettings::Get().SetLayerName(9, "Doors");
  // Root and leaf refer to each other, so whichever is built first points at an object that does
  // not exist yet.
  env.WriteAsset("templates/Inner.json", R"({"name": "InnerRoot", "id": "root", "layer": "Doors",
    "components": [{"type": "Door", "hp": 7, "target": "leaf", "parts": ["root", "leaf"]}],
    "children": [{"name": "Leaf", "id": "leaf", "active": false, "tag": "Gate",
                  "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
                  "components": [{"type": "Frame", "hinge": {"angle": 30, "pin": "root"},
                                  "hinges": [{"pin": "leaf"}, {"angle": 5}], "door": "root"}]}]})");
  // The patch on Inner covers three cases: Door is found on the copy's root, Frame on its child,
  // and Latch nowhere, so Latch is added to the root. The id "inner" stands for the copy's root,
  // which lets Side refer to it and to its Door.
  env.WriteAsset("templates/Outer.json", R"({"name": "OuterRoot", "children": [
    {"template": "Inner", "id": "inner", "name": "Patched", "position": [0, 0, 9],
     "components": [{"type": "Door", "label": "patched", "other": "inner"},
                    {"type": "Frame", "hinge": {"angle": 45}}, {"type": "Latch"}]},
    {"name": "Side", "components": [{"type": "Door", "target": "inner", "other": "inner"}]}]})");
  auto templ = env.engine->assets().Load<Template>("Outer");
  GameObject& first = env.world().Instantiate(*templ, {0, 0, 0});
  // A second copy from the same template shows up references that still point at the template's
  // own build or at the first copy.
  GameObject& second = env.world().Instantiate(*templ, {5, 0, 0});

  for (GameObject* copy : {&first, &second}) {
    SCOPED_TRACE(copy == &first ? "first copy" : "second copy");
    ASSERT_EQ(copy->transform().childCount(), 2);
    GameObject& patched = copy->transform().GetChild(0).gameObject();
    GameObject& side = copy->transform().GetChild(1).gameObject();
    ASSERT_EQ(patched.transform().childCount(), 1);
    GameObject& leaf = patched.transform().GetChild(0).gameObject();
    EXPECT_EQ(patched.name(), "Patched");
    EXPECT_EQ(patched.layer(), 9);
    // Compared as a local position because the second copy stands at x = 5, where world positions
    // differ.
    EXPECT_EQ(patched.transform().localPosition(), (Vec3{0, 0, 9}));
    EXPECT_EQ(leaf.name(), "Leaf");
    EXPECT_FALSE(leaf.activeSelf());
    EXPECT_TRUE(leaf.CompareTag("Gate"));
    EXPECT_EQ(leaf.transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(leaf.transform().localRotation(), Quat::Euler({0, 90, 0}));
    EXPECT_EQ(leaf.transform().localScale(), (Vec3{2, 2, 2}));

    // The patch adds the latch after the copy's own door.
    ASSERT_EQ(patched.components().size(), 2u);
    Door& door = *patched.GetComponent<Door>();
    EXPECT_EQ(patched.components()[1]->TypeName(), "Latch");
    // The patch names only label and other, so the 7 from Inner's file has to survive it.
    EXPECT_EQ(door.hp, 7);
    EXPECT_EQ(door.label, "patched");
    EXPECT_EQ(door.target.TryGet(), &leaf);
    EXPECT_EQ(door.other.TryGet(), &door);
    ASSERT_EQ(door.parts.size(), 2u);
    EXPECT_EQ(door.parts[0].TryGet(), &patched);
    EXPECT_EQ(door.parts[1].TryGet(), &leaf);

    Frame& frame = *leaf.GetComponent<Frame>();
    EXPECT_EQ(frame.hinge.angle, 45);
    // The patch gave the hinge an angle and no pin: 30 became 45 while the pin still leads to the
    // root.
    EXPECT_EQ(frame.hinge.pin.TryGet(), &patched);
    ASSERT_EQ(frame.hinges.size(), 2u);
    EXPECT_EQ(frame.hinges[0].pin.TryGet(), &leaf);
    EXPECT_EQ(frame.hinges[1].angle, 5);
    // The second hinge names no pin, so its reference stays empty and does not take over that of
    // the element before it.
    EXPECT_FALSE(frame.hinges[1].pin);
    EXPECT_EQ(frame.door.TryGet(), &door);

    Door& sideDoor = *side.GetComponent<Door>();
    EXPECT_EQ(sideDoor.target.TryGet(), &patched);
    EXPECT_EQ(sideDoor.other.TryGet(), &door);
    EXPECT_EQ(sideDoor.awakeHp, 5555);  // woken with its construction value
  }
  Frame& firstFrame = *first.GetComponentInChildren<Frame>(true);
  Frame& secondFrame = *second.GetComponentInChildren<Frame>(true);
  // The step of one also shows that each copy constructs a single Frame; a spare one made on the
  // way would leave a gap in the numbers.
  EXPECT_EQ(secondFrame.serial, firstFrame.serial + 1);
}

// Fields are read after every object of the file exists, yet a fault still names its own place:
// in the scene for a patch of a copy, in the template's file for the template's own values.
TEST_F(SceneFileTest, FieldFaultsInCopiesAndPatchesNameTheirFileAndPlace) {
  env.WriteAsset("templates/Gate.json",
                 R"({"children": [{"name": "Gate", "components": [{"type": "Door", "hp": 12}]}]})");
  env.WriteAsset("templates/BadGate.json",
                 R"({"children": [{}, {"components": [{"type": "Door", "hp": "x"}]}]})");
  struct Case {
    const char* text;
    const char* message;
  };
  // The first fault lies in the scene's patch on its second object, hence /objects/1. The second
  // lies in the template's text, so the path starts at that file's root and does not mention the
  // scene object that asked for the copy.
  const Case cases[] = {
      {R"({"objects": [{"name": "A"}, {"template": "Gate", "components": [{"type": "Door", "hp": true}]}]})",
       "Bad.json: /objects/1/components/0/hp: expected a number, got a boolean"},
      {R"({"objects": [{"children": [{"template": "BadGate"}]}]})",
       "BadGate.json: /children/1/components/0/hp: expected a number, got a string"},
  };
  for (const Case& c : cases) ExpectRefused("Bad", c.text, c.message);
}

TEST_F(SceneFileTest, LoadsCompleteNextFrameAndSingleLoadsReplaceAllButKeptObjects) {
  env.WriteAsset("scenes/Main.json", R"({"objects": [{"name": "Monitor"}]})");
  env.WriteAsset("scenes/Level.json", R"({"objects": [{"name": "Track"}]})");
  env.world().LoadSceneNow("Main");
  auto op = env.world().LoadSceneAsync("Level", LoadSceneMode::Additive);
  EXPECT_FALSE(op->isDone);
  EXPECT_FALSE(env.world().IsSceneLoaded("Level"));
  env.Frames(1);
  EXPECT_TRUE(op->isDone);
  // An additive load leaves the active scene as it was. New objects go to the active one, so Level
  // has to be made active before "spawned" can land in it.
  EXPECT_EQ(env.world().GetActiveScene()->name(), "Main");
  ASSERT_TRUE(env.world().SetActiveScene(env.world().GetSceneByName("Level")));
  EXPECT_EQ(env.world().CreateObject("spawned").scene()->name(), "Level");

  GameObject& kept = *env.world().Find("Monitor");
  env.world().DontDestroyOnLoad(kept);
  // Held by Ref because the object is destroyed by the next load, and a plain pointer could not
  // tell that.
  Ref<GameObject> track(env.world().Find("Track"));
  // Without a mode the load replaces what is there, including the Level already loaded. Its old
  // Track is gone even though the new scene has an object of the same name.
  env.world().LoadSceneAsync("Level");
  env.Frames(1);
  EXPECT_FALSE(env.world().IsSceneLoaded("Main"));
  EXPECT_FALSE(track);
  EXPECT_EQ(env.world().Find("Monitor"), &kept);

  // Unloading waits for the frame as loading does, so the scene is still there right after the
  // call.
  env.world().UnloadSceneAsync("Level");
  EXPECT_TRUE(env.world().IsSceneLoaded("Level"));
  env.Frames(1);
  EXPECT_FALSE(env.world().IsSceneLoaded("Level"));
}

TEST_F(SceneFileTest, AFailedAsyncLoadKeepsWhatIsLoaded) {
  env.WriteAsset("scenes/Main.json", R"({"objects": [{"name": "Monitor"}]})");
  env.WriteAsset("scenes/Broken.json", "{");
  env.world().LoadSceneNow("Main");
  // This load would replace Main if it succeeded, so the file has to prove sound before anything
  // is unloaded.
  auto op = env.world().LoadSceneAsync("Broken");
  env.Frames(1);
  EXPECT_TRUE(op->failed);
  EXPECT_NE(op->error.find("Broken.json"), std::string::npos);
  EXPECT_TRUE(env.world().IsSceneLoaded("Main"));
}

}  // namespace
}  // namespace puff
