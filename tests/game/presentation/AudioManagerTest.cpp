/*
 * Checks which sounds the audio manager starts, and that a single manager lives on across scene
 * loads. SetUp writes the clips and a scene into the test engine's assets, each test loads a
 * scene, and the results are read from the events that the null audio device recorded.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/presentation/AudioManager.h"
#include "support/TestEngine.h"

namespace game {
namespace {

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* clip : {"Theme", "Jingle"})
      puff::test::WriteFile(env.assetsDir() / "sounds" / (std::string(clip) + ".wav"), "RIFF");
    // The second Jingle has another clip on purpose: if a lookup took the last match, playing
    // Jingle would start the clip Theme.
    env.WriteAsset("scenes/Music.json", R"({"objects": [{"name": "Audio", "components": [
      {"type": "AudioManager", "sounds": [
        {"name": "Theme", "clip": "Theme", "loop": true, "volume": 0.6},
        {"name": "Jingle", "clip": "Jingle", "pitch": 1.5},
        {"name": "Jingle", "clip": "Theme"}]}]}]})");
  }
  // What started playing, by clip.
  std::vector<std::string> Plays() {
    // Other kinds of event are left out, and the order of starting is kept.
    std::vector<std::string> plays;
    for (const auto& e : device().events())
      if (e.kind == puff::NullAudioDevice::Event::Kind::Play) plays.push_back(e.clip);
    return plays;
  }
  puff::NullAudioDevice& device() {
    // A cast to a reference throws std::bad_cast if another kind of device is installed, so a
    // wrong setup cannot pass unnoticed.
    return dynamic_cast<puff::NullAudioDevice&>(env.engine->Installed<puff::AudioDevice>());
  }
  puff::test::TestEngine env;
};

TEST_F(AudioManagerTest, TheThemeStartsAndNamesAreExact) {
  env.world().LoadSceneNow("Music");
  env.Frames(1);
  AudioManager& audio = *AudioManager::Instance();
  EXPECT_EQ(Plays(), std::vector<std::string>{"Theme"});
  ASSERT_EQ(device().events()[0].settings.loop, true);
  EXPECT_FLOAT_EQ(device().events()[0].settings.volume, 0.6f);
  audio.Play("theme");
  audio.Play("Nothing");
  EXPECT_EQ(Plays().size(), 1u) << "names are case-sensitive; unknown ones are ignored";
  audio.Play("Jingle");
  EXPECT_EQ(Plays().back(), "Jingle") << "the first sound of a name";
  EXPECT_FLOAT_EQ(device().events().back().settings.pitch, 1.5f);
}

TEST_F(AudioManagerTest, TheFirstManagerOutlivesSceneLoadsAndALaterOneRemovesItself) {
  env.world().LoadSceneNow("Music");
  env.Frames(1);
  AudioManager* first = AudioManager::Instance();
  env.world().LoadSceneAsync("Music");  // replaces every scene but the survivors
  // Gives the load time to finish and the second manager time to remove itself.
  env.Frames(2);
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_EQ(env.world().FindObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_EQ(Plays(), std::vector<std::string>{"Theme"}) << "no second theme, no restart";
  // One source for each entry in the list, the repeated name included. More than three would mean
  // that the second load had added to the survivor.
  EXPECT_EQ(first->gameObject().GetComponents<puff::AudioSource>().size(), 3u);
}

TEST_F(AudioManagerTest, NoSoundsNoSources) {
  // The sounds field is left out altogether, so this covers a manager with its default list.
  env.WriteAsset("scenes/Silent.json",
                 R"({"objects": [{"name": "Audio", "components": [{"type": "AudioManager"}]}]})");
  env.world().LoadSceneNow("Silent");
  env.Frames(1);
  ASSERT_NE(AudioManager::Instance(), nullptr);
  EXPECT_TRUE(AudioManager::Instance()->gameObject().GetComponents<puff::AudioSource>().empty());
  EXPECT_TRUE(Plays().empty());
}

}  // namespace
}  // namespace game
