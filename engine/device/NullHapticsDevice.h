#pragma once
// The headless haptics device: counts the taps asked for and keeps the latest few in order.
// A long headless run (the bot inflates a man with a tap every frame) stays at one size.

#include <cstddef>
#include <vector>

#include "engine/device/HapticsDevice.h"

namespace puff {

class NullHapticsDevice : public HapticsDevice {
 public:
  static constexpr std::size_t kKept = 64;
  NullHapticsDevice() { _recent.reserve(kKept); }

  void Tap(HapticTap tap) override;
  // The latest taps, oldest first; at most kKept of them.
  const std::vector<HapticTap>& taps() const { return _recent; }
  // Every tap of this kind so far.
  long count(HapticTap tap) const { return _counts[static_cast<int>(tap)]; }
  void Clear();

 private:
  std::vector<HapticTap> _recent;
  long _counts[2] = {0, 0};
};

}  // namespace puff
