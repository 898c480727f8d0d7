#pragma once
// The running program: its frame rate goal and the request to quit.

namespace puff {

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static void Quit();
  static bool isQuitting();
};

}  // namespace puff
