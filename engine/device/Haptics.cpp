#include "engine/device/Haptics.h"

#include "engine/device/HapticsDevice.h"

namespace puff {

void Haptics::LightTap() {
  HapticsDevice::Get().Tap(HapticTap::Light);
}
void Haptics::HeavyTap() {
  HapticsDevice::Get().Tap(HapticTap::Heavy);
}

}  // namespace puff
