#pragma once
// The drawable size in pixels; headless runs keep the size given at start.

namespace puff {

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace puff
