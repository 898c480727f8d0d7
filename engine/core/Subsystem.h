#pragma once
// A module that plugs into the frame loop: physics, rendering, audio, platform events.

namespace puff {

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // Before the frame's scene loads: window events, device state.
  virtual void BeginFrame() {}
  // Once per fixed step, after FixedUpdate: step the simulation, collecting what happened.
  virtual void FixedStep(float dt) { (void)dt; }
  // After every subsystem's FixedStep has returned: hand out what the step collected (contact
  // events), so game code never runs inside a simulation.
  virtual void AfterFixedStep() {}
  // After LateUpdate: draw the world and the screen-space interface.
  virtual void Render() {}
  // After the OnGUI pass: show the finished picture.
  virtual void Present() {}
  // After destruction at the end of the frame.
  virtual void EndFrame() {}
  // After EndFrame, in a frame that brought a scene in and took no fixed step (a scene starts on
  // a whole one): make ready what the scene's first step would otherwise begin with, so that the
  // work falls in the load frame, where a player expects to wait, and not in the first play frame.
  virtual void BeforeFirstStep() {}
};

}  // namespace puff
