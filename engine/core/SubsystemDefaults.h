#pragma once
// What the engine puts in each slot when it starts. Every module provides the default of its own
// slot from a static initialiser (the project's libraries are linked whole), so the engine fills
// its slots in their declared order without knowing its modules' types.

#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/core/SubsystemSlot.h"

namespace puff {

class Engine;

class SubsystemDefaults {
 public:
  using Maker = std::unique_ptr<Subsystem> (*)(Engine& engine);

  // Returns true, for a static initialiser; a slot provided twice is a build fault and throws.
  static bool Provide(SubsystemSlot slot, Maker make);
  // The default of `slot`, or null when no linked module provides one.
  static Maker For(SubsystemSlot slot);
};

}  // namespace puff
