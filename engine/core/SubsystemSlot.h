#pragma once
// The engine's own subsystems, in the one order the engine installs them when it starts: each
// may use those before it. They take their frame hooks in this order, ahead of the program's own
// (window, recorders), and are torn down in reverse, after the program's.

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>

namespace puff {

enum class SubsystemSlot { Physics, Audio, Haptics, Analytics, GuiRecord };

inline constexpr std::array<std::string_view, 5> kSubsystemSlotNames = {
    "physics", "audio", "haptics", "analytics", "GUI record"};
inline constexpr std::size_t kSubsystemSlotCount = kSubsystemSlotNames.size();

// A type that has a slot of its own declares it, with the type the slot holds:
//   static constexpr SubsystemSlot kSlot = SubsystemSlot::Audio;
//   using SlotType = AudioDevice;
template <class T>
concept Slotted = requires {
  { T::kSlot } -> std::convertible_to<SubsystemSlot>;
  typename T::SlotType;
};

}  // namespace puff
