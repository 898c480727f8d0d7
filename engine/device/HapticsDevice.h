#pragma once
// What makes the taps felt. One per engine: the platform installs the real one as a subsystem
// before the first frame; without it, the first tap installs a NullHapticsDevice.

#include "engine/core/Subsystem.h"

namespace puff {

enum class HapticTap { Light, Heavy };

class HapticsDevice : public Subsystem {
 public:
  static HapticsDevice& Get();
  virtual void Tap(HapticTap tap) = 0;
};

}  // namespace puff
