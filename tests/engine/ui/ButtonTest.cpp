/*
 * Sends pointer events through a menu on a phone-sized screen and checks which button is reached
 * and which bindings run. Injected events are handled in the next frame; a press and a release
 * over the same button call its onClick entries on TestMenu, which notes each call in a list.
 * Other tests ask UiInput directly what lies at a point while covers, captions, popups and whole
 * canvases come and go. Scripted input presses buttons by name, and a set of faulty bindings
 * checks that a scene is refused with the place of the error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "support/TestEngine.h"
#include "support/UiTest.h"

namespace puff {

// A menu whose operations buttons bind to.
class TestMenu : public Component {
 public:
  void NextLevel() { calls.push_back("NextLevel"); }
  void Restart() { calls.push_back("Restart"); }
  std::vector<std::string> calls;
  // Gives the operations the names that onClick entries in a scene use. A method left out here
  // cannot be bound, even if the class has it.
  static void Describe(TypeBuilder<TestMenu>& t) {
    t.Method("NextLevel", &TestMenu::NextLevel).Method("Restart", &TestMenu::Restart);
  }
};
PUFF_REGISTER_COMPONENT(TestMenu)

namespace {

// A full-screen canvas with a menu panel holding two buttons side by side, and a cover image
// over the right half of the "restart" button.
constexpr const char* kMenuScene = R"({"objects": [{"name": "Canvas", "id": "canvas",
  "components": [{"type": "Canvas"}, {"type": "TestMenu"}],
  "children": [
    {"name": "next", "components": [
      {"type": "RectTransform", "anchoredPosition": [-200, 0], "sizeDelta": [300, 100]},
      {"type": "RawImage"},
      {"type": "Button", "onClick": [
        {"target": "canvas", "component": "TestMenu", "method": "NextLevel"},
        {"target": "canvas", "component": "TestMenu", "method": "Restart"}]}]},
    {"name": "restart", "components": [
      {"type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [300, 100]},
      {"type": "RawImage"},
      {"type": "Button", "onClick": [
        {"target": "canvas", "component": "TestMenu", "method": "Restart"}]}]},
    {"name": "cover", "components": [
      {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [100, 100]},
      {"type": "RawImage"}]},
    {"name": "caption", "components": [
      {"type": "RectTransform", "anchoredPosition": [-200, 0], "sizeDelta": [300, 100]},
      {"type": "Text", "text": "Next"}]}
  ]}]})";

class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() : env(test::PhoneScreen()) {
    // The file must exist before the scene is loaded, and the menu can be found only after that.
    env.WriteAsset("scenes/Menu.json", kMenuScene);
    env.world().LoadSceneNow("Menu");
    menu = env.world().FindObjectOfType<TestMenu>();
  }
  // The press gets a frame of its own, so the release is judged against a press already handled.
  // The move comes before the release, as with a real pointer that is dragged there.
  void Tap(Vec2 down, Vec2 up) {
    Input::Inject({InputEvent::Type::PointerDown, down});
    env.Frames(1);
    Input::Inject({InputEvent::Type::PointerMove, up});
    Input::Inject({InputEvent::Type::PointerUp, up});
    env.Frames(1);
  }
  // The name must belong to an object with a Button, since neither step is checked for null.
  Button& ButtonOn(const char* name) { return *env.world().Find(name)->GetComponent<Button>(); }

  test::TestEngine env;
  TestMenu* menu = nullptr;
};

// Screen centre (540, 960); "next" spans x 190..490, "restart" 590..890 under a cover at 790..890.
TEST_F(ButtonTest, PressAndReleaseOverAButtonRunsItsBindingsInOrder) {
  // The release is 10 pixels away from the press but still inside the button, so it counts as a
  // click.
  Tap({300, 960}, {310, 970});
  EXPECT_EQ(menu->calls, (std::vector<std::string>{"NextLevel", "Restart"}));
}

TEST_F(ButtonTest, PressesThatMissOrAreCoveredDoNothing) {
  struct Case {
    const char* what;
    Vec2 down, up;
  };
  // The last two cases are opposites: a click needs both the press and the release on the button,
  // and either one alone does nothing.
  for (Case c : {Case{"outside every button", {540, 300}, {540, 300}},
                 Case{"between the buttons", {540, 960}, {540, 960}},
                 Case{"on the image covering a button", {850, 960}, {850, 960}},
                 Case{"released off the button", {300, 960}, {300, 500}},
                 Case{"pressed elsewhere, released on it", {300, 500}, {300, 960}}}) {
    Tap(c.down, c.up);
    EXPECT_TRUE(menu->calls.empty()) << c.what;
  }
}

TEST_F(ButtonTest, NonInteractableOrHiddenButtonsIgnorePresses) {
  ButtonOn("next").SetInteractable(false);
  Tap({300, 960}, {300, 960});
  env.world().Find("restart")->SetActive(false);
  // 650 is on "restart" but left of the cover, which starts at 790, so only hiding the button can
  // explain the missing call.
  Tap({650, 960}, {650, 960});
  EXPECT_TRUE(menu->calls.empty());
}

TEST_F(ButtonTest, PointerOverUiCoversButtonsAndImagesButNotPlainText) {
  struct Case {
    Vec2 at;
    bool over;
  };
  // The cover has no button, yet it counts as UI because its image takes the pointer. The third
  // point has nothing on it.
  for (Case c : {Case{{300, 960}, true}, Case{{850, 960}, true}, Case{{540, 300}, false}}) {
    Input::Inject({InputEvent::Type::PointerMove, c.at});
    env.Frames(1);
    EXPECT_EQ(UiInput::IsPointerOverUi(), c.over) << c.at.x << ", " << c.at.y;
  }
  EXPECT_EQ(UiInput::ButtonAt({300, 960}), &ButtonOn("next"));  // through the caption text
}

TEST_F(ButtonTest, InputScriptsPressButtonsByNameAndStopAtAnUnknownOne) {
  env.engine->AddInputSource(std::make_unique<ScriptedInput>(
      ScriptedInput::Parse("0.05 button restart\n\n0.2 button nowhere\n", "press.txt")));
  env.Frames(5);
  EXPECT_EQ(menu->calls, std::vector<std::string>{"Restart"});
  try {
    // The name is looked up when its time comes, so the exception leaves from inside the frame
    // loop and not from Parse.
    env.Frames(20);
    ADD_FAILURE() << "an unknown button went unnoticed";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "press.txt:3: no button \"nowhere\" on screen");
  }
}

TEST_F(ButtonTest, AnOpenPopupBacksItselfWithABackdropThatTakesThePointer) {
  GameObject& restart = *env.world().Find("restart");
  // The popup sits on the object of the "restart" button itself. Its backdrop has to lie over the
  // rest of the menu but under this button.
  Popup& popup = restart.AddComponent<Popup>();
  popup.Open();
  EXPECT_TRUE(popup.isOpen());
  EXPECT_EQ(UiInput::ButtonAt({300, 960}), nullptr);  // "next" lies behind the backdrop
  // Nothing of the menu reaches down to y = 100, so whatever is found here is the backdrop.
  EXPECT_NE(UiInput::ElementAt({540, 100}), nullptr);
  Tap({650, 960}, {650, 960});  // the popup's own button still works
  EXPECT_EQ(menu->calls, std::vector<std::string>{"Restart"});

  popup.Close();
  EXPECT_EQ(UiInput::ButtonAt({300, 960}), &ButtonOn("next"));
  // Opened again to show that hiding the object closes it properly, without a call to Close.
  popup.Open();
  restart.SetActive(false);  // hiding the popup's object takes its backdrop away
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(UiInput::ElementAt({540, 100}), nullptr);
}

// One change after another to what covers the buttons; each press after it reaches the button
// the cover or the caption leaves free, or none.
TEST_F(ButtonTest, AnElementCoversOnlyWhileShownAndARaycastTarget) {
  GameObject& cover = *env.world().Find("cover");
  RawImage& image = *cover.GetComponent<RawImage>();
  Text& caption = *env.world().Find("caption")->GetComponent<Text>();
  GameObject& canvas = *env.world().Find("Canvas");
  // Both pointers are used through all the steps, so no step may destroy these two buttons.
  Button* restart = &ButtonOn("restart");
  Button* next = &ButtonOn("next");
  struct Step {
    const char* what;
    std::function<void()> change;
    Vec2 at;
    Button* reached;
  };
  // The steps build on each other and cannot be reordered. Three points are used: 850 is on
  // "restart" under the cover, 650 on "restart" beside it, and 300 on "next" under the caption.
  const std::vector<Step> steps{
      {"covered", [] {}, {850, 960}, nullptr},
      {"the cover lets the pointer through", [&] { image.SetRaycastTarget(false); }, {850, 960},
       restart},
      {"and takes it again", [&] { image.SetRaycastTarget(true); }, {850, 960}, nullptr},
      {"the cover hidden", [&] { cover.SetActive(false); }, {850, 960}, restart},
      {"let through while hidden, then shown",
       [&] {
         // The change is made while the cover is hidden and has to hold once it is shown again; a
         // list updated only for visible elements would miss it.
         image.SetRaycastTarget(false);
         cover.SetActive(true);
       },
       {850, 960}, restart},
      {"taking it again while shown", [&] { image.SetRaycastTarget(true); }, {850, 960}, nullptr},
      {"the canvas hidden", [&] { canvas.SetActive(false); }, {650, 960}, nullptr},
      {"the canvas shown again", [&] { canvas.SetActive(true); }, {850, 960}, nullptr},
      {"the caption takes the pointer", [&] { caption.SetRaycastTarget(true); }, {300, 960},
       nullptr},
      {"the cover destroyed", [&] { env.world().Destroy(cover); }, {850, 960}, restart},
      {"the frame after", [&] { env.Frames(1); }, {850, 960}, restart},
      {"the caption's object destroyed", [&] { env.world().Destroy(caption.gameObject()); },
       {300, 960}, next},
  };
  for (const Step& step : steps) {
    // No frame runs between the change and the question, so ButtonAt has to see each change at
    // once, including a Destroy made just before.
    step.change();
    EXPECT_EQ(UiInput::ButtonAt(step.at), step.reached) << step.what;
  }
  // After a frame has passed since the last Destroy, a full press must still reach "next" and run
  // both of its bindings.
  env.Frames(1);
  Tap({300, 960}, {300, 960});
  EXPECT_EQ(menu->calls, (std::vector<std::string>{"NextLevel", "Restart"}));
}

// Labels placed in the whole screen, as over the men, lie under every canvas; among them only
// what takes the pointer counts, however many labels there are.
TEST_F(ButtonTest, ElementsInTheWholeScreenLieUnderTheCanvasAndLabelsTakeNoPresses) {
  // The objects have no parent and so no canvas. With both anchors at the corner (0, 0), the
  // position is counted in pixels from the bottom left of the screen.
  auto place = [&](const char* name, Vec2 at) -> GameObject& {
    GameObject& o = env.world().CreateObject(name);
    auto& rect = o.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetSizeDelta({200, 200});
    rect.SetAnchoredPosition(at);
    return o;
  };
  // Labels are created both before and after the one image, so the search must pass over them on
  // either side of it.
  for (int i = 0; i < 200; ++i) place("mass", {540, 300}).AddComponent<Text>();
  RawImage& low = place("low", {540, 300}).AddComponent<RawImage>();
  place("underNext", {300, 960}).AddComponent<RawImage>();
  for (int i = 0; i < 200; ++i) place("mass", {540, 300}).AddComponent<Text>();

  // The image placed at this same point takes the pointer too, but the canvas comes first, so the
  // button is still found.
  EXPECT_EQ(UiInput::ButtonAt({300, 960}), &ButtonOn("next"));
  EXPECT_EQ(UiInput::ElementAt({540, 300}), &low);
  low.gameObject().SetActive(false);
  // With the image hidden, only the 400 labels are left at this point, and they must count as
  // nothing.
  EXPECT_EQ(UiInput::ElementAt({540, 300}), nullptr);
}

// One faulty onClick entry: the name becomes part of the test's name, so it may hold only letters
// and digits, the binding is JSON pasted into the scene, and the message is a part of the expected
// error.
struct BadBinding {
  const char* name;
  const char* binding;
  const char* message;
};

// googletest finds this through the argument's namespace and prints the JSON of a failing case;
// without it the struct would appear as raw bytes.
void PrintTo(const BadBinding& b, std::ostream* os) {
  *os << b.binding;
}

// Separate from ButtonTest, so the menu scene is not loaded and the final check for "menu" sees
// only what the faulty file left behind.
class ButtonBindingErrorTest : public ::testing::TestWithParam<BadBinding> {};

TEST_P(ButtonBindingErrorTest, NamesTheFileThePlaceAndTheFault) {
  test::TestEngine env;
  // The button is the third object and its Button the second component. Counted from zero, that
  // gives the path /objects/2/components/1/onClick/0 checked below.
  env.WriteAsset("scenes/Bad.json", std::string(R"({"objects": [
      {"name": "menu", "id": "menu", "components": [{"type": "TestMenu"}]},
      {"name": "plain", "id": "plain"},
      {"name": "button", "components": [{"type": "RectTransform"},
        {"type": "Button", "onClick": [)") +
                                        GetParam().binding + "]}]}]}");
  try {
    env.world().LoadSceneNow("Bad");
    FAIL() << "the scene loaded";
  } catch (const LoadError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("Bad.json"), std::string::npos) << what;
    EXPECT_NE(what.find("/objects/2/components/1/onClick/0"), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
  }
  // The menu comes first in the file and has no fault of its own. Its absence shows that a later
  // error leaves no half-loaded scene.
  EXPECT_EQ(env.world().Find("menu"), nullptr);  // nothing of the file was loaded
}

// Two pairs are easy to mix up. An unknown method differs from an unknown component type, and a
// target id that does not exist differs from an object that exists but lacks the component. The
// other three break the shape of the entry: a key missing, a key too many, and a plain string in
// place of an object.
INSTANTIATE_TEST_SUITE_P(
    Faults, ButtonBindingErrorTest,
    ::testing::Values(
        BadBinding{"UnknownMethod",
                   R"({"target": "menu", "component": "TestMenu", "method": "Quit"})",
                   "TestMenu has no bindable operation \"Quit\""},
        BadBinding{"UnknownType",
                   R"({"target": "menu", "component": "NoSuchMenu", "method": "Restart"})",
                   "/component: unknown component type \"NoSuchMenu\""},
        BadBinding{"UnknownTarget",
                   R"({"target": "nobody", "component": "TestMenu", "method": "Restart"})",
                   "/target: no object with id \"nobody\""},
        BadBinding{"TargetWithoutType",
                   R"({"target": "plain", "component": "TestMenu", "method": "Restart"})",
                   "object \"plain\" has no TestMenu"},
        BadBinding{"MissingKey", R"({"target": "menu", "method": "Restart"})",
                   "needs \"target\", \"component\""},
        BadBinding{"ExtraKey",
                   R"({"target": "menu", "component": "TestMenu", "method": "Restart", "x": 1})",
                   "/x: unknown key"},
        BadBinding{"NotAnObject", R"("menu.Restart")", "expected {"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace puff
