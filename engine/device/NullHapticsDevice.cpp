/*
 * Tallies taps per kind and keeps a sliding window of the latest ones.
 */
#include "engine/device/NullHapticsDevice.h"

namespace puff {

void NullHapticsDevice::Tap(HapticTap tap) {
  ++_counts[static_cast<int>(tap)];
  // Dropping the oldest at 64 keeps the push within the reserved capacity.
  if (_recent.size() == kKept) _recent.erase(_recent.begin());
  _recent.push_back(tap);
}

void NullHapticsDevice::Clear() {
  _recent.clear();
  _counts[0] = _counts[1] = 0;
}

}  // namespace puff
