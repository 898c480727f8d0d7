/*
 * Forwards each tap to the haptics device installed in the engine, looked up anew on every call.
 */
#include "engine/device/Haptics.h"

#include "engine/core/Engine.h"
#include "engine/device/HapticsDevice.h"

namespace puff {

void Haptics::LightTap() {
  Engine::Get().Installed<HapticsDevice>().Tap(HapticTap::Light);
}
void Haptics::HeavyTap() {
  Engine::Get().Installed<HapticsDevice>().Tap(HapticTap::Heavy);
}

}  // namespace puff
