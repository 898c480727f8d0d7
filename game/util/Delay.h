#pragma once

namespace game {

// A wait in real time that the frame loop polls; nothing blocks while it runs.
class Delay {
 public:
  explicit Delay(int milliseconds);

  int Milliseconds() const { return _milliseconds; }
  bool IsCompleted() const;

 private:
  int _milliseconds;
  double _dueTime;
};

}  // namespace game
