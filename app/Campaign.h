#pragma once
// `--levels N`: the app plays N levels in a row through the main scene, as the win and fail
// menus lead on, and prints one line per level as it ends; after the N-th it quits.

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "game/stage/LevelLoop.h"

class Campaign : public puff::Subsystem {
 public:
  static void Install(puff::Engine& engine, int levels);
  // Frame time a run of `levels` levels gets when no --seconds is given: ample for every one.
  static float SecondsFor(int levels) { return 300.0f * levels; }

  void EndFrame() override;

 private:
  explicit Campaign(int levels) : _levels(levels) {}
  void BeginLevel(game::LevelLoop* loop);
  void EndLevel(bool won);

  int _levels;
  int _played = 0;
  int _won = 0;
  puff::Ref<game::LevelLoop> _loop;
  // A level counts as ended once its monitor, seen in play, reports the end: the monitor of
  // the level before is still ended in the frame the next scene arrives.
  bool _inPlay = false;
  int _level = 0;
  std::string _scene;
  int _diamondsAtStart = 0;
  float _startedAt = 0;
};
