#include <gtest/gtest.h>

#include <vector>

#include "engine/device/Haptics.h"
#include "engine/device/NullHapticsDevice.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

TEST(HapticsTest, TapsReachTheEnginesDeviceInOrder) {
  test::TestEngine env;
  Haptics::LightTap();
  Haptics::LightTap();
  Haptics::HeavyTap();
  auto* device = dynamic_cast<NullHapticsDevice*>(&env.engine->Installed<HapticsDevice>());
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->taps(),
            (std::vector<HapticTap>{HapticTap::Light, HapticTap::Light, HapticTap::Heavy}));
}

// A headless run taps every frame while a man inflates: the device counts them all but keeps
// only the latest, so its memory does not grow with the length of the run.
TEST(HapticsTest, TheHeadlessDeviceKeepsTheLatestTapsAndCountsAll) {
  NullHapticsDevice device;
  constexpr long kTaps = 10000;
  for (long i = 0; i < kTaps; ++i) device.Tap(HapticTap::Light);
  device.Tap(HapticTap::Heavy);
  EXPECT_EQ(device.count(HapticTap::Light), kTaps);
  EXPECT_EQ(device.count(HapticTap::Heavy), 1);
  ASSERT_EQ(device.taps().size(), NullHapticsDevice::kKept);
  EXPECT_EQ(device.taps().back(), HapticTap::Heavy);
  EXPECT_EQ(device.taps().front(), HapticTap::Light);
}

// The platform's device, put in the slot before the game starts, takes the taps instead.
class CountingDevice : public HapticsDevice {
 public:
  void Tap(HapticTap) override { ++taps; }
  int taps = 0;
};

TEST(HapticsTest, AReplacingDeviceIsUsed) {
  test::TestEngine env;
  auto& device = env.engine->Replace(std::make_unique<CountingDevice>());
  Haptics::HeavyTap();
  EXPECT_EQ(device.taps, 1);
}

}  // namespace
}  // namespace puff
