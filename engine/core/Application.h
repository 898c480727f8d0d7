#pragma once
// The running program: its frame rate goal and the request to quit.

namespace puff {

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static void Quit();
  static bool isQuitting();

  // From now on SIGINT and SIGTERM ask the program to quit, as Quit does: the frame loop ends
  // after its frame and everything is stored as on any exit. A second of the same kind ends the
  // process at once, for a run that no longer gets to its next frame. A signal this process was
  // started with ignored stays ignored.
  static void QuitOnStopSignals();
  // The stop signal that asked to quit, or 0.
  static int stopSignal();
};

}  // namespace puff
