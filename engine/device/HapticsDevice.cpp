#include "engine/device/HapticsDevice.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/device/NullHapticsDevice.h"

namespace puff {

HapticsDevice& HapticsDevice::Get() {
  Engine& engine = Engine::Get();
  if (auto* device = engine.GetSubsystem<HapticsDevice>()) return *device;
  return engine.AddSubsystem(std::make_unique<NullHapticsDevice>());
}

}  // namespace puff
