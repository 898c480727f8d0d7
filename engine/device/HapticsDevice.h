#pragma once
// What makes the taps felt. One per engine: the engine starts with a NullHapticsDevice, which
// the platform replaces with the real one before the first scene loads.

#include "engine/core/Subsystem.h"
#include "engine/core/SubsystemSlot.h"

namespace puff {

enum class HapticTap { Light, Heavy };

class HapticsDevice : public Subsystem {
 public:
  static constexpr SubsystemSlot kSlot = SubsystemSlot::Haptics;
  using SlotType = HapticsDevice;
  virtual void Tap(HapticTap tap) = 0;
};

}  // namespace puff
