#include "engine/audio/AudioDevice.h"

#include <memory>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"

namespace puff {

AudioDevice& AudioDevice::Get() {
  Engine& engine = Engine::Get();
  if (auto* device = engine.GetSubsystem<AudioDevice>()) return *device;
  return engine.AddSubsystem(std::make_unique<NullAudioDevice>());
}

}  // namespace puff
