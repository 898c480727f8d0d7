#pragma once
// Short vibrations of the phone, or of a connected game controller on the desktop.

namespace puff {

class Haptics {
 public:
  static void LightTap();
  static void HeavyTap();
};

}  // namespace puff
