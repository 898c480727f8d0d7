#pragma once
// The drawable size in pixels; headless runs keep the size given at start.

namespace puff {

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  // Pixels at the top and bottom edges that a notch or a home bar covers; 0 unless the
  // platform (or --safe-area) says so.
  static int safeTop();
  static int safeBottom();
  static void SetSafeInsets(int top, int bottom);
};

}  // namespace puff
