#include "engine/audio/AudioDevice.h"

#include <memory>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/SubsystemDefaults.h"

namespace puff {
namespace {

// Silent until the platform puts its real device in the slot.
[[maybe_unused]] const bool kProvided = SubsystemDefaults::Provide(
    SubsystemSlot::Audio,
    [](Engine&) -> std::unique_ptr<Subsystem> { return std::make_unique<NullAudioDevice>(); });

}  // namespace
}  // namespace puff
