#pragma once
// Engine plumbing on the world, kept out of World.h's public face: the frame phases the engine
// runs, in its order, and the lifecycle changes objects and components report. Game code never calls these; it
// destroys, activates and parents objects through World, GameObject and Transform.

#include "engine/core/World.h"

namespace puff::detail {

class WorldInternal {
 public:
  // --- frame phases, in the engine's order ------------------------------------------------
  static bool ProcessSceneRequests(World& world) { return world.ProcessSceneRequests(); }
  static void CallFixedUpdate(World& world) { world.CallFixedUpdate(); }
  static void CallStartAndUpdate(World& world) { world.CallStartAndUpdate(); }
  static void CallLateUpdate(World& world) { world.CallLateUpdate(); }
  static void CallOnGUI(World& world) { world.CallOnGUI(); }
  static void ProcessDestroys(World& world, double gameTime) { world.ProcessDestroys(gameTime); }

  // --- lifecycle changes reported by GameObject ---------------------------------------------
  static void Wake(World& world, Component& component) { world.Wake(component); }
  static void OnComponentAdded(World& world, Component& component) {
    world.OnComponentAdded(component);
  }
  static void OnActivationChanged(World& world, GameObject& object, bool nowActive) {
    world.OnActivationChanged(object, nowActive);
  }
  static void OnParentChanged(World& world, GameObject& object, bool wasActive) {
    world.OnParentChanged(object, wasActive);
  }
  // --- and by Component ---------------------------------------------------------------------
  static void OnWantsUpdateChanged(World& world, Component& component) {
    world.OnWantsUpdateChanged(component);
  }
};

}  // namespace puff::detail
