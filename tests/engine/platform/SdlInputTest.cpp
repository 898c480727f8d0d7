// Window events into engine input, on SDL's offscreen video driver (no display needed).

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/platform/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/SdlWindow.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

// Each test pushes hand-made events onto SDL's process-wide queue and then calls Poll, which turns
// whatever has queued up since the last call into engine events. Nothing is translated at the
// moment of pushing.
class SdlInputTest : public ::testing::Test {
 protected:
  test::TestEngine env;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlInput> input;

  void SetUp() override {
    // SDL picks its video driver when video starts, so this has to be set before the window is
    // built.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      window = std::make_unique<SdlWindow>(WindowSettings{200, 400, "test"});
    } catch (const std::exception& e) {
      // Skipping returns from SetUp and the test body does not run, so no test meets the null
      // window or input.
      GTEST_SKIP() << "no offscreen SDL window: " << e.what();
    }
    input = std::make_unique<SdlInput>(*window);
    Poll();  // the window's own start-up events
  }

  std::vector<InputEvent> Poll() {
    std::vector<InputEvent> out;
    input->Poll(0, out);
    return out;
  }
  // SDL counts y from the top of the window. In this window, 400 high, y = 30 must come out as
  // 370.
  static void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  // SDL gives touches as fractions of the window, again from the top left. In 200 by 400, (0.25,
  // 0.75) is x = 50 and y = 400 - 300 = 100.
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void KeyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
};

using Type = InputEvent::Type;

TEST_F(SdlInputTest, MouseAndFirstTouchArePixelsFromTheBottomLeft) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 30);
  Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);  // while the mouse is down: not the pointer
  Mouse(SDL_MOUSEBUTTONUP, 12, 40);
  auto events = Poll();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, Type::PointerDown);
  EXPECT_EQ(events[0].position, (Vec2{10, 370}));
  EXPECT_EQ(events[1].type, Type::PointerUp);
  EXPECT_EQ(events[1].position, (Vec2{12, 360}));
  // This finger went down while the mouse held the pointer, so its release must not produce a
  // PointerUp without a matching PointerDown.
  Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  EXPECT_TRUE(Poll().empty());

  Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f);
  Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);  // a second finger is ignored
  Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);       // so is the mouse while a finger is down
  Finger(SDL_FINGERMOTION, 2, 0.1f, 0.1f);
  Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 2, 0.1f, 0.1f);
  Finger(SDL_FINGERUP, 1, 0.5f, 0.25f);
  events = Poll();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, Type::PointerDown);
  EXPECT_EQ(events[0].position, (Vec2{50, 100}));
  EXPECT_EQ(events[1].type, Type::PointerMove);
  EXPECT_EQ(events[1].position, (Vec2{100, 200}));
  EXPECT_EQ(events[2].type, Type::PointerUp);
  EXPECT_EQ(events[2].position, (Vec2{100, 300}));
}

TEST_F(SdlInputTest, KeysQuitAndResize) {
  KeyDown(SDLK_b);
  KeyDown(SDLK_b, true);  // held: no repeat
  KeyDown(SDLK_SPACE);
  KeyDown(SDLK_7);
  KeyDown(SDLK_F1);  // not a key the game knows
  auto events = Poll();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].key, Key::B);
  EXPECT_EQ(events[1].key, Key::Space);
  EXPECT_EQ(events[2].key, Key::Alpha7);
  for (const InputEvent& e : events) EXPECT_EQ(e.type, Type::KeyDown);

  // A deliberately wrong size. The event below carries no size of its own, so 200 by 400 can only
  // come back if Poll reads it from the window.
  Screen::SetSize(1, 1);
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  SDL_PushEvent(&resize);
  Poll();
  EXPECT_EQ(Screen::width(), 200) << "Screen follows the drawable size";
  EXPECT_EQ(Screen::height(), 400);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Pushing the event changes nothing yet; the quit flag is set when Poll handles it.
  EXPECT_FALSE(Application::isQuitting());
  Poll();
  EXPECT_TRUE(Application::isQuitting());
}

}  // namespace
}  // namespace puff
