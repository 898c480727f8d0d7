/*
 * Injects pointer events and counts the single and double click commands that UserInputHandler
 * publishes through Mediator. The counters are globals because the subscribers are plain
 * functions. Time is measured in frames, so hold times and gaps are given as frame counts.
 */
#include "game/util/UserInputHandler.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "game/util/DoubleClickCommand.h"
#include "game/util/Mediator.h"
#include "game/util/SingleClickCommand.h"
#include "support/TestEngine.h"

namespace game {
namespace {

int g_taps = 0;
int g_doubleTaps = 0;
void OnTap(const SingleClickCommand&) {
  ++g_taps;
}
void OnDoubleTap(const DoubleClickCommand&) {
  ++g_doubleTaps;
}

// Frames are 1/60 s long.
class UserInputHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_taps = g_doubleTaps = 0;
    env.world().CreateObject("input").AddComponent<UserInputHandler>();
    Mediator::Subscribe(MediatorCallback<SingleClickCommand>(&OnTap));
    Mediator::Subscribe(MediatorCallback<DoubleClickCommand>(&OnDoubleTap));
  }
  // The subscriptions would outlive the fixture, and the next test would then count each tap
  // twice.
  void TearDown() override {
    Mediator::DeleteSubscriber(MediatorCallback<SingleClickCommand>(&OnTap));
    Mediator::DeleteSubscriber(MediatorCallback<DoubleClickCommand>(&OnDoubleTap));
  }
  // Down in one frame, held for `frames` frames counting that one, up in the next.
  void Press(int frames) {
    // The event waits until a frame runs, so the press belongs to the first of the `frames`
    // frames.
    puff::Input::Inject({puff::InputEvent::Type::PointerDown, {10, 10}});
    env.Frames(frames);
    puff::Input::Inject({puff::InputEvent::Type::PointerUp, {10, 10}});
    env.Frames(1);
  }

  puff::test::TestEngine env;
};

TEST_F(UserInputHandlerTest, ShortPressTapsOnRelease) {
  struct Case {
    int heldFrames;
    int taps;
  };
  for (Case c : {Case{6, 1}, Case{18, 0}}) {  // 0.1 s and 0.3 s
    SCOPED_TRACE(c.heldFrames);
    g_taps = 0;
    puff::Input::Inject({puff::InputEvent::Type::PointerDown, {10, 10}});
    env.Frames(c.heldFrames);
    EXPECT_EQ(g_taps, 0);
    puff::Input::Inject({puff::InputEvent::Type::PointerUp, {10, 10}});
    env.Frames(1);
    EXPECT_EQ(g_taps, c.taps);
    // A further second shows that no tap comes late, and it keeps the next case's press from
    // following closely on this one.
    env.Frames(60);
    EXPECT_EQ(g_taps, c.taps);
  }
}

TEST_F(UserInputHandlerTest, TwoPressesInQuickSuccessionDoubleTap) {
  struct Case {
    int framesApart;
    int doubleTaps;
  };
  for (Case c : {Case{15, 1}, Case{30, 0}}) {  // 0.25 s and 0.5 s
    SCOPED_TRACE(c.framesApart);
    g_taps = g_doubleTaps = 0;
    Press(1);
    // Press(1) has already used two frames, one down and one up. For 15 frames apart, 13 more are
    // run, so the second press falls in frame 16, 15 after the first.
    env.Frames(c.framesApart - 2);
    puff::Input::Inject({puff::InputEvent::Type::PointerDown, {10, 10}});
    env.Frames(1);
    EXPECT_EQ(g_doubleTaps, c.doubleTaps);  // at the second press, not its release
    puff::Input::Inject({puff::InputEvent::Type::PointerUp, {10, 10}});
    // Lets a full second pass, so that the next case's first press cannot pair with this one.
    env.Frames(60);
    EXPECT_EQ(g_doubleTaps, c.doubleTaps);
    // A double tap does not replace the single ones: both short presses still count as taps,
    // whether or not they made a double.
    EXPECT_EQ(g_taps, 2);
  }
}

}  // namespace
}  // namespace game
