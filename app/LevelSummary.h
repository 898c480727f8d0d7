#pragma once
// The level's part of the closing summary line: outcome, stages cleared, touches spent, men made.
// It watches every frame, so that a level that ended keeps its outcome once a menu moves on.

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "game/stage/LevelLoop.h"

class LevelSummary : public puff::Subsystem {
 public:
  static void Install(puff::Engine& engine);

  void EndFrame() override;

 private:
  puff::Ref<game::LevelLoop> _level;
  const char* _outcome = "unfinished";
};
