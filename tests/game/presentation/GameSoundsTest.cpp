/*
 * Starts the main scene, triggers pick-ups and end menus, and compares the whole list of clips
 * played so far, so an extra sound fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"

namespace game::test {
namespace {

// What started playing, by clip, after the theme.
std::vector<std::string> Effects() {
  // Reads the device of the running engine, so a MainSceneFixture must be alive. The theme is
  // skipped because it starts by itself.
  std::vector<std::string> plays;
  auto& device =
      dynamic_cast<puff::NullAudioDevice&>(puff::Engine::Get().Installed<puff::AudioDevice>());
  for (const auto& e : device.events())
    if (e.kind == puff::NullAudioDevice::Event::Kind::Play && e.clip != "Theme")
      plays.push_back(e.clip);
  return plays;
}

TEST(GameSoundsTest, ADingForEveryDiamondAndAFanfareForEachEnd) {
  MainSceneFixture m;
  m.Start();
  EXPECT_TRUE(Effects().empty()) << "the stored diamonds at the start are no pick-up";
  PlayerPrefsWrapper::DiamodPickupWithUiUpdate(1);
  m.Frames(1);
  PlayerPrefsWrapper::DiamodPickupWithUiUpdate(1);
  m.Frames(1);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"Coin", "Coin"}));
  m.ui().ShowMenu<WinMenu>();
  // Thirty frames with the menu open would expose a sound that is started again on every frame.
  m.Frames(30);
  m.ui().ShowMenu<FailMenu>();
  m.Frames(30);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"Coin", "Coin", "Win", "Fail"}))
      << "once as each menu opens, not every frame it stays open";
}

}  // namespace
}  // namespace game::test
