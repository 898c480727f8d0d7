// The mixer device on SDL's silent "dummy" driver: voices, loops and broken files.

#include "engine/platform/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/CaptureSink.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

// One second of 16-bit mono silence.
void WriteWav(const std::filesystem::path& file) {
  const std::uint32_t rate = 22050, bytes = rate * 2;
  auto u32 = [](std::ofstream& o, std::uint32_t v) {
    o.write(reinterpret_cast<const char*>(&v), 4);
  };
  auto u16 = [](std::ofstream& o, std::uint16_t v) {
    o.write(reinterpret_cast<const char*>(&v), 2);
  };
  std::ofstream o(file, std::ios::binary);
  o << "RIFF";
  // The RIFF size counts what follows it: 36 bytes of remaining header and 44100 of samples, for a
  // file of 44144 bytes.
  u32(o, 36 + bytes);
  o << "WAVEfmt ";
  u32(o, 16);
  // Format 1 is plain PCM, and the next 1 is the channel count. The order and widths of these
  // fields are fixed by the format.
  u16(o, 1);
  u16(o, 1);
  u32(o, rate);
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o << "data";
  u32(o, bytes);
  std::string silence(bytes, '\0');
  o.write(silence.data(), bytes);
}

TEST(SdlAudioDeviceTest, VoicesPlayAndStop) {
  // Set before the device is made, because SDL chooses its driver when audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto dir = test::MakeTempFolder("puff-sound");
  WriteWav(dir / "Beep.wav");
  test::WriteFile(dir / "Broken.wav", "not a sound");
  std::unique_ptr<SdlAudioDevice> device;
  try {
    device = std::make_unique<SdlAudioDevice>();
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no SDL audio, even the dummy driver: " << e.what();
  }
  AudioClip beep("Beep", dir / "Beep.wav"), broken("Broken", dir / "Broken.wav");

  AudioDevice::Voice a = device->Play(beep, {});
  AudioDevice::Voice b = device->Play(beep, {0.5f, 1, true});
  // 0 stands for no voice, which is what a failed Play returns.
  ASSERT_NE(a, 0);
  ASSERT_NE(b, a);
  EXPECT_TRUE(device->IsPlaying(a));
  EXPECT_TRUE(device->IsPlaying(b));
  device->Stop(a);
  EXPECT_FALSE(device->IsPlaying(a));
  EXPECT_TRUE(device->IsPlaying(b)) << "stopping one voice leaves the other";
  device->Change(b, {0.1f, 1, true});
  EXPECT_TRUE(device->IsPlaying(b));
  EXPECT_FALSE(device->IsPlaying(0));

  // Starts listening just before the broken clip is played, so the single error counted is from
  // those two calls.
  CaptureSink log;
  EXPECT_EQ(device->Play(broken, {}), 0);
  EXPECT_EQ(device->Play(broken, {}), 0);
  EXPECT_EQ(log.Errors().size(), 1u) << "a broken clip is reported once";
  // The device is declared before the clips and would outlive them, so it is closed here, before
  // its clips and their files go away.
  device.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace puff
