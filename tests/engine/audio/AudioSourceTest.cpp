/*
 * Checks what AudioSource asks of its device by reading the event list that NullAudioDevice keeps,
 * so no sound hardware is needed. Each Play gets a voice number, and the later Stop or Change
 * events are matched to it through that number and their order. The fixture writes two small sound
 * files and fetches the device the engine installed; the tests then count and compare the events.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

using Kind = NullAudioDevice::Event::Kind;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    // Four bytes are enough: the clips are looked up by file name, and these tests never need real
    // sound data.
    env.WriteAsset("sounds/Theme.ogg", "OggS");
    env.WriteAsset("sounds/Jump.wav", "RIFF");
    // Gives null if the engine installed some other device, which the first test checks for.
    device = dynamic_cast<NullAudioDevice*>(&env.engine->Installed<AudioDevice>());
  }
  // Without `on`, every call makes a new object, so hiding or destroying one source leaves the
  // others alone.
  AudioSource& NewSource(const char* clip, GameObject* on = nullptr) {
    if (!on) on = &env.world().CreateObject("sound");
    AudioSource& source = on->AddComponent<AudioSource>();
    source.SetClip(AudioClip::Find(env.engine->assets(), clip));
    return source;
  }
  test::TestEngine env;
  NullAudioDevice* device = nullptr;
};

TEST_F(AudioSourceTest, HeadlessTheNullDeviceIsInstalledOnce) {
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(&env.engine->Installed<AudioDevice>(), device);
}

TEST_F(AudioSourceTest, ClipsAreFoundAsWavOrOgg) {
  auto& assets = env.engine->assets();
  EXPECT_EQ(AudioClip::Find(assets, "Jump")->path().filename(), "Jump.wav");
  EXPECT_EQ(AudioClip::Find(assets, "Theme")->path().filename(), "Theme.ogg");
  EXPECT_THROW(AudioClip::Find(assets, "Missing"), LoadError);
  EXPECT_THROW(AudioClip::Find(assets, "../Theme"), LoadError);
}

// Setting volume, pitch and loop before playing records nothing. The second Play stops the first
// voice and starts a new one, hence three events: Play, Stop, Play.
TEST_F(AudioSourceTest, PlayRecordsTheSettingsAndPlayingAgainRestarts) {
  AudioSource& theme = NewSource("Theme");
  theme.SetVolume(0.5f);
  theme.SetPitch(1.5f);
  theme.SetLoop(true);
  EXPECT_FALSE(theme.isPlaying());
  theme.Play();
  theme.Play();
  EXPECT_TRUE(theme.isPlaying());
  const auto& events = device->events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, Kind::Play);
  EXPECT_EQ(events[0].clip, "Theme");
  EXPECT_EQ(events[0].settings.volume, 0.5f);
  EXPECT_EQ(events[0].settings.pitch, 1.5f);
  EXPECT_TRUE(events[0].settings.loop);
  EXPECT_EQ(events[1].kind, Kind::Stop);
  EXPECT_EQ(events[1].voice, events[0].voice);
  EXPECT_EQ(events[2].kind, Kind::Play);
  EXPECT_NE(events[2].voice, events[0].voice);

  theme.SetVolume(0.25f);  // a playing voice follows its source
  EXPECT_EQ(device->events().back().kind, Kind::Change);
  EXPECT_EQ(device->events().back().settings.volume, 0.25f);
  theme.Stop();
  EXPECT_FALSE(theme.isPlaying());
}

TEST_F(AudioSourceTest, HidingOrDestroyingASourceStopsIt) {
  AudioSource& a = NewSource("Jump");
  AudioSource& b = NewSource("Theme");
  a.Play();
  b.Play();
  a.gameObject().SetActive(false);
  env.world().Destroy(b.gameObject());
  // Gives the destruction a frame to take effect before the stops are counted.
  env.Frames(1);
  int stops = 0;
  for (const auto& e : device->events()) stops += e.kind == Kind::Stop;
  EXPECT_EQ(stops, 2);
  NewSource("Jump").Stop();  // stopping a source that never played records nothing
  // Two plays and two stops; the source made on the line above adds none.
  EXPECT_EQ(device->events().size(), 4u);
}

// A headless campaign plays thousands of sounds; the device keeps only the latest, in order.
TEST_F(AudioSourceTest, ALongRunKeepsOnlyTheLatestEventsInOrder) {
  AudioSource& jump = NewSource("Jump");
  constexpr int kPlays = 2000;  // each play after the first also stops the last one
  for (int i = 0; i < kPlays; ++i) jump.Play();
  const auto& events = device->events();
  ASSERT_GE(events.size(), NullAudioDevice::kKept);
  // The plays make 3999 events, 2000 Play and 1999 Stop. The list may grow to twice kKept before
  // it is cut, so the test checks a range.
  EXPECT_LE(events.size(), 2 * NullAudioDevice::kKept);
  EXPECT_EQ(events.back().kind, Kind::Play);
  EXPECT_EQ(events.back().voice, events[events.size() - 2].voice + 1);
  // Equal neighbours are allowed, since the Play and the Stop of one voice share its number.
  for (std::size_t i = 1; i < events.size(); ++i) EXPECT_GE(events[i].voice, events[i - 1].voice);
  EXPECT_TRUE(jump.isPlaying());
}

TEST_F(AudioSourceTest, SourcesAddedToAKeptObjectPlayOnAcrossSceneLoads) {
  env.WriteAsset("scenes/Level1.json", R"({"objects": [{"name": "floor"}]})");
  GameObject& manager = env.world().CreateObject("audio");
  env.world().DontDestroyOnLoad(manager);
  AudioSource& theme = NewSource("Theme", &manager);
  theme.SetLoop(true);
  theme.Play();
  env.world().LoadSceneAsync("Level1");
  // The load is asynchronous and needs frames to finish.
  env.Frames(3);
  EXPECT_TRUE(theme.isPlaying());
  // Still just the first Play: the theme was neither stopped nor started again by the load.
  EXPECT_EQ(device->events().size(), 1u);
}

TEST(AudioSceneTest, AMissingSoundInASceneNamesTheFileObjectAndField) {
  test::TestEngine env;
  env.WriteAsset("scenes/Main.json", R"({"objects": [{"name": "audio", "components": [
      {"type": "AudioSource", "clip": "Nope", "loop": true}]}]})");
  try {
    env.world().LoadSceneNow("Main");
    // Reached only if no LoadError was thrown; without it a scene that loads would pass unnoticed.
    FAIL() << "the scene loaded";
  } catch (const LoadError& e) {
    std::string what = e.what();
    EXPECT_NE(
        what.find("Main.json: object \"audio\" at /objects/0/components/0/clip: sound \"Nope\""),
        std::string::npos)
        << what;
  }
}

}  // namespace
}  // namespace puff
