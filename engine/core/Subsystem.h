#pragma once
// A module that plugs into the frame loop: physics, rendering, audio, platform events.

namespace puff {

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // Before the frame's scene loads: window events, device state.
  virtual void BeginFrame() {}
  // Once per fixed step, after FixedUpdate: step the simulation and hand out contact events.
  virtual void FixedStep(float dt) { (void)dt; }
  // After LateUpdate: draw the world and the screen-space interface.
  virtual void Render() {}
  // After the OnGUI pass: show the finished picture.
  virtual void Present() {}
  // After destruction at the end of the frame.
  virtual void EndFrame() {}
};

}  // namespace puff
