/*
 * Adds a level's outcome, cleared stages and spawned men to the engine's summary. Install
 * registers functions that read the live game when called, while EndFrame keeps the outcome up to
 * date frame by frame.
 */
#include "LevelSummary.h"

#include <memory>
#include <string>

#include "engine/core/Summary.h"
#include "engine/core/World.h"
#include "game/flow/GameMonitor.h"
#include "game/stage/TouchMansSpawner.h"

namespace {

game::TouchMansSpawner* Spawner() {
  return puff::World::Get().FindObjectOfType<game::TouchMansSpawner>(true);
}

}  // namespace

void LevelSummary::Install(puff::Engine& engine) {
  // The engine owns the object; the "outcome" function holds a reference to it, so it must not be
  // called once the engine is gone.
  LevelSummary& summary = engine.AddSubsystem(std::make_unique<LevelSummary>());
  puff::Summary::Add("outcome", [&summary] { return std::string(summary._outcome); });
  puff::Summary::Add("stages", [] {
    game::LevelLoop* loop = game::LevelLoop::Instance();
    if (!loop) return std::string("0/0");
    return std::to_string(loop->StagesCleared()) + "/" + std::to_string(loop->StagesTotal());
  });
  // Every man costs one touch, and only a man costs one.
  auto spawned = [] {
    game::TouchMansSpawner* spawner = Spawner();
    return std::to_string(spawner ? spawner->SpawnedCount() : 0);
  };
  puff::Summary::Add("touches", spawned);
  puff::Summary::Add("men", spawned);
}

void LevelSummary::EndFrame() {
  game::LevelLoop* loop = game::LevelLoop::Instance();
  // A changed loop means another level, so the old result is dropped before the monitor is asked.
  if (_level != loop) {
    _level = loop;
    _outcome = "unfinished";
  }
  game::GameMonitor* monitor = game::GameMonitor::Instance();
  if (monitor && monitor->IsGameEnded()) _outcome = monitor->IsGameWinned() ? "won" : "lost";
}
