#include "engine/device/HapticsDevice.h"

#include <memory>

#include "engine/core/SubsystemDefaults.h"
#include "engine/device/NullHapticsDevice.h"

namespace puff {
namespace {

// Felt by nobody until the platform puts its real device in the slot.
[[maybe_unused]] const bool kProvided = SubsystemDefaults::Provide(
    SubsystemSlot::Haptics,
    [](Engine&) -> std::unique_ptr<Subsystem> { return std::make_unique<NullHapticsDevice>(); });

}  // namespace
}  // namespace puff
