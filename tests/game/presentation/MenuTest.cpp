/*
 * Drives the real menus through button presses and direct controller calls, then checks which
 * menus are open, whether the backdrop or the HUD shows, where the menus sit and how fast game
 * time runs. Each test builds its own fixture, writes any saved progress before Start(), and lets
 * a few frames pass wherever a scene change or a slide needs them. The start menu tests share the
 * same fixture but begin from the other scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Popup.h"
#include "game/presentation/MainSceneFixture.h"

namespace game {
namespace {

using test::MainSceneFixture;

// One snapshot of everything a menu change can touch, so a single EXPECT_EQ compares it whole. The
// defaulted comparison does that, and the stream operator makes a mismatch readable.
struct MenuState {
  bool winOpen, failOpen, pauseOpen, backdrop, hud;
  bool operator==(const MenuState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MenuState& s) {
  return out << "win " << s.winOpen << " fail " << s.failOpen << " pause " << s.pauseOpen
             << " backdrop " << s.backdrop << " hud " << s.hud;
}

// The pause menu is looked up by object name, which also works while it is hidden; the other two
// come from the controller.
MenuState StateOf(MainSceneFixture& m) {
  return {m.ui().WinMenu()->IsOpened(), m.ui().FailMenu()->IsOpened(),
          m.Object("PauseMenu").GetComponent<PauseMenu>()->IsOpened(), m.BackdropShown(),
          m.HudShown()};
}

TEST(MenuTest, OpeningAndClosingDecideTheBackdropAndTheHud) {
  MainSceneFixture m;
  m.Start();
  EXPECT_EQ(StateOf(m), (MenuState{false, false, false, false, true})) << "after Init";
  puff::Vec2 winRest = m.AnchoredPosition("WinMenu");
  EXPECT_NE(winRest, (puff::Vec2{0, 0})) << "menus rest off screen";

  // The steps run in order on one scene, and each starts from the state the previous one left.
  // Moving or removing a row therefore changes what the later rows must expect. In each row the
  // backdrop and the HUD are opposites: one shows when the other is hidden.
  struct Step {
    const char* what;
    std::function<void(UIcontroller&)> act;
    MenuState after;
  };
  const Step steps[] = {
      {"fail",
       [](UIcontroller& ui) { ui.ShowMenu<FailMenu>(); },
       {false, true, false, true, false}},
      // The win menu opens first; the fail menu's close then hides the backdrop again.
      {"win after fail",
       [](UIcontroller& ui) { ui.ShowMenu<WinMenu>(); },
       {true, false, false, false, true}},
      {"win again",
       [](UIcontroller& ui) { ui.ShowMenu<WinMenu>(); },
       {true, false, false, true, false}},
      {"hide win",
       [](UIcontroller& ui) { ui.HideMenu<WinMenu>(); },
       {false, false, false, false, true}},
      {"hide closed win",
       [](UIcontroller& ui) {
         // The backdrop is put up by hand first, so the row proves that hiding a menu which is
         // already closed still takes the backdrop down and brings the HUD back.
         ui.ShowBackGround();
         ui.HideMenu<WinMenu>();
       },
       {false, false, false, false, true}},
      {"reload",
       [](UIcontroller& ui) {
         ui.ShowMenu<FailMenu>();
         ui.ReloadUI();
       },
       {false, false, false, false, true}},
  };
  for (const Step& step : steps) {
    step.act(m.ui());
    EXPECT_EQ(StateOf(m), step.after) << step.what;
  }
  // No frame runs between a call and its check, so the position has to jump to the centre and back
  // within the call itself.
  m.ui().ShowMenu<WinMenu>();
  EXPECT_EQ(m.AnchoredPosition("WinMenu"), (puff::Vec2{0, 0})) << "opens at once";
  EXPECT_TRUE(m.Object("WinMenu").GetComponent<puff::Popup>()->isOpen());
  m.ui().HideMenu<WinMenu>();
  EXPECT_EQ(m.AnchoredPosition("WinMenu"), winRest) << "closes at once";
  EXPECT_FALSE(m.Object("WinMenu").GetComponent<puff::Popup>()->isOpen())
      << "a closed menu leaves no dimming behind";
}

TEST(MenuTest, AWinAtLevel4ShowsLevel4AndTheDiamonds) {
  MainSceneFixture m;
  // The level is read back no higher than the highest level reached, so both are set to 4; with a
  // lower maximum the HUD would not show 4.
  PlayerPrefsWrapper::SetMaxLevelReached(4);
  PlayerPrefsWrapper::SetLevel(4);
  PlayerPrefsWrapper::SetDiamonds(23);
  m.Start();
  EXPECT_EQ(m.TextOf("LevelText"), "4");
  EXPECT_EQ(m.TextOf("NextLevelText"), "5");
  EXPECT_EQ(m.TextOf("DiamondsText"), "23");
  m.monitor().Win();
  EXPECT_TRUE(m.ui().WinMenu()->IsOpened());
  EXPECT_EQ(m.TextOf("WinLevelText"), "4");
  EXPECT_EQ(m.TextOf("WinDiamondText"), "23");

  // Next level: the menus close, the HUD shows the new numbers and the bar starts again.
  m.Press("NextLevelButton");
  m.Frames(3);
  EXPECT_FALSE(m.ui().WinMenu()->IsOpened());
  EXPECT_TRUE(m.HudShown());
  EXPECT_EQ(m.TextOf("LevelText"), "5");
  EXPECT_EQ(m.TextOf("NextLevelText"), "6");
  EXPECT_EQ(m.env.world().GetActiveScene()->name(), "Level5");
}

TEST(MenuTest, RetryAfterAFailReplaysTheLevel) {
  MainSceneFixture m;
  m.Start();
  m.monitor().Fail();
  EXPECT_TRUE(m.ui().FailMenu()->IsOpened());
  m.Press("RetryButton");
  m.Frames(3);
  EXPECT_FALSE(m.ui().FailMenu()->IsOpened());
  EXPECT_FALSE(m.monitor().IsGameEnded());
  // The retry adds no second start event: one start and one fail are all that is recorded after
  // the level is running again.
  EXPECT_EQ(m.analytics.events, (std::vector<std::string>{"Start 1", "Fail 1"}));
}

TEST(MenuTest, PauseFreezesGameTimeWhileTheMenuSlidesOnRealTime) {
  MainSceneFixture m;
  m.Start();
  // The resting place lies above the centre, so the slide in runs from a positive y down to 0 and
  // the slide out returns to this same point.
  puff::Vec2 rest = m.AnchoredPosition("PauseMenu");
  m.Frames(12);  // let the first close settle at rest
  m.Press("PauseButton");
  EXPECT_EQ(puff::Time::timeScale(), 0);
  EXPECT_FALSE(m.HudShown());
  EXPECT_EQ(m.TextOf("PauseLevelText"), "1");
  float frozen = puff::Time::time();
  m.Frames(6);  // 0.1 s of real time: on the way
  puff::Vec2 halfway = m.AnchoredPosition("PauseMenu");
  EXPECT_GT(halfway.y, 0);
  EXPECT_LT(halfway.y, rest.y);
  // With the 6 frames before, 16 have passed, about 0.27 s, and the slide is over. Game time has
  // not moved meanwhile, so a slide driven by it would still be at its start.
  m.Frames(10);
  EXPECT_EQ(m.AnchoredPosition("PauseMenu"), (puff::Vec2{0, 0}));
  EXPECT_EQ(puff::Time::time(), frozen);

  m.Press("ResumeButton");
  EXPECT_EQ(puff::Time::timeScale(), 1);
  EXPECT_TRUE(m.HudShown());
  m.Frames(16);
  EXPECT_GT(puff::Time::time(), frozen);
  EXPECT_EQ(m.AnchoredPosition("PauseMenu"), rest);
}

// A reset of the interface or a win while paused leaves the game paused, with the pause menu
// open to resume it.
TEST(MenuTest, AResetOrAWinWhilePausedKeepsTheGamePaused) {
  struct Case {
    const char* name;
    void (*act)(GameMonitor&);
    bool pauseFlag;  // a reload clears the flag, though the game stays frozen
  };
  // Each case gets a fresh fixture, because both actions change the monitor for good.
  for (Case c : {Case{"reload", [](GameMonitor& m) { m.Reload(); }, false},
                 Case{"win", [](GameMonitor& m) { m.Win(); }, true}}) {
    MainSceneFixture m;
    m.Start();
    m.Press("PauseButton");
    c.act(m.monitor());
    m.Frames(2);
    EXPECT_EQ(puff::Time::timeScale(), 0) << c.name;
    EXPECT_EQ(m.monitor().IsOnPause(), c.pauseFlag) << c.name;
    EXPECT_TRUE(m.Object("PauseMenu").GetComponent<PauseMenu>()->IsOpened()) << c.name;
    // Resume has to restore the time scale even after the reload, when the pause flag is already
    // false. A resume that relied on the flag would leave the game frozen.
    m.Press("ResumeButton");
    EXPECT_EQ(puff::Time::timeScale(), 1) << c.name;
  }
}

TEST(MenuTest, MainMenuFromThePauseLoadsTheStartMenuStillPaused) {
  MainSceneFixture m;
  m.Start();
  m.Press("PauseButton");
  m.Press("MainMenuButton");
  m.Frames(2);
  EXPECT_EQ(m.env.world().GetActiveScene()->name(), "StartMenuScene");
  // Leaving by the main menu button does not restore the time scale, so the start menu itself runs
  // with game time stopped and its play button must work that way.
  EXPECT_EQ(puff::Time::timeScale(), 0);
  m.Press("PlayButton");
  m.Frames(3);
  EXPECT_EQ(puff::Time::timeScale(), 1) << "the monitor's first frame runs the game again";
  int themes = 0;
  // Counts the play events of the whole test, from the first scene to the last. A theme restarted
  // by either scene change would make it 2. The cast to a reference throws if another kind of
  // audio device is installed.
  for (const auto& e :
       dynamic_cast<puff::NullAudioDevice&>(m.env.engine->Installed<puff::AudioDevice>()).events())
    themes += e.kind == puff::NullAudioDevice::Event::Kind::Play && e.clip == "Theme";
  EXPECT_EQ(themes, 1) << "the theme plays on through the scene changes";
}

TEST(StartMenuTest, LevelButtonsWriteUnboundedAndShowTheLevelAsRead) {
  MainSceneFixture m;
  PlayerPrefsWrapper::SetMaxLevelReached(3);
  PlayerPrefsWrapper::SetLevel(1);
  PlayerPrefsWrapper::SetDiamonds(9);
  m.Start("StartMenuScene");
  EXPECT_EQ(m.TextOf("LevelText"), "1");
  struct Case {
    const char* button;
    int stored;
    const char* shown;
  };
  // The presses build on each other, with a highest level of 3. Decreasing from 1 stores 0, which
  // reads as 1; the next increase starts from that 1 and stores 2, not 1. A later increase from 3
  // stores 4, which still reads as 3.
  for (Case c : {Case{"DecreaseLevelButton", 0, "1"}, Case{"IncreaseLevelButton", 2, "2"},
                 Case{"IncreaseLevelButton", 3, "3"}, Case{"IncreaseLevelButton", 4, "3"},
                 Case{"ResetProgressButton", 1, "1"}}) {
    m.Press(c.button);
    EXPECT_EQ(puff::PlayerPrefs::GetInt("Level"), c.stored) << c.button;
    EXPECT_EQ(m.TextOf("LevelText"), c.shown) << c.button;
  }
  // Resetting the progress puts back the level alone; the highest level and the diamonds keep
  // their values.
  EXPECT_EQ(PlayerPrefsWrapper::MaxLevelReached(), 3);
  EXPECT_EQ(PlayerPrefsWrapper::Diamonds(), 9);

  m.Press("PlayButton");
  m.Frames(4);
  // Both scenes are loaded at once: Main holds the interface, while the level scene beside it is
  // the active one.
  EXPECT_NE(m.env.world().GetSceneByName("Main"), nullptr);
  EXPECT_EQ(m.env.world().GetActiveScene()->name(), "Level1");
}

}  // namespace
}  // namespace game
