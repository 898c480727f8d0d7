#pragma once
// The headless haptics device: records the taps asked for, in order.

#include <vector>

#include "engine/device/HapticsDevice.h"

namespace puff {

class NullHapticsDevice : public HapticsDevice {
 public:
  void Tap(HapticTap tap) override { _taps.push_back(tap); }
  const std::vector<HapticTap>& taps() const { return _taps; }
  void Clear() { _taps.clear(); }

 private:
  std::vector<HapticTap> _taps;
};

}  // namespace puff
