/*
 * Plays one level to its end or to the time limit in an engine of its own, and turns the outcome
 * into a line of text and back. Play steps frames by hand until the monitor reports an end, then
 * reads the totals while the engine is still alive. Format and Parse must keep the same fields in
 * the same order, since one process writes the line and another reads it.
 */
#include "DifficultyGame.h"

#include <cstdio>
#include <memory>
#include <random>

#include "SimulatedPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/flow/GameMonitor.h"
#include "game/flow/RSceneManager.h"
#include "game/hazards/CharacterDeath.h"
#include "game/stage/LevelLoop.h"
#include "game/stage/TouchMansSpawner.h"

GameResult DifficultyGame::Play(const std::filesystem::path& assets, const std::string& scene,
                                const Skill& skill, unsigned seed) {
  // Drawn from the random device, not from the seed, so games with equal seeds running side by
  // side get different folders.
  std::mt19937_64 names(std::random_device{}());
  auto data = std::filesystem::temp_directory_path() /
              ("puffpush-difficulty-" + std::to_string(names()));
  puff::Log::SetConsole(false);
  GameResult result;
  {
    // The engine lives in this inner block so that it is gone before its data folder is removed.
    puff::EngineConfig config;
    config.assetsDir = assets;
    config.dataDir = data;
    config.seed = seed;
    puff::Engine engine(config);
    // The player's own stream mixes in his skill, so two skills do not share their draws.
    engine.AddInputSource(std::make_unique<SimulatedPlayer>(
        skill, seed * 7919u + static_cast<unsigned>(skill.name.size())));
    game::RSceneManager::PlayFirst(scene);
    engine.world().LoadSceneNow("Main");
    // Negative until a level loop is first seen; the deaths counted up to then are subtracted
    // later.
    float startedAt = -1;
    int deathsAtStart = 0;
    while (puff::Time::unscaledTime() < kMaxSeconds) {
      engine.Frame();
      game::GameMonitor* monitor = game::GameMonitor::Instance();
      if (startedAt < 0 && game::LevelLoop::Instance()) {
        startedAt = puff::Time::unscaledTime();
        deathsAtStart = game::CharacterDeath::DeathCount();
      }
      // Running out of time leaves both ended and won false, and the totals below are still filled
      // in.
      if (startedAt < 0 || !monitor || !monitor->IsGameEnded()) continue;
      result.ended = true;
      result.won = monitor->IsGameWinned();
      break;
    }
    auto* spawner = puff::World::Get().FindObjectOfType<game::TouchMansSpawner>(true);
    result.touchesLeft = spawner ? spawner->MaxTouches() : 0;
    result.menLost = game::CharacterDeath::DeathCount() - deathsAtStart;
    if (game::LevelLoop* loop = game::LevelLoop::Instance())
      result.stagesCleared = loop->StagesCleared();
    // If no level ever appeared, the start counts as 0 rather than -1, which would add a second.
    result.seconds = puff::Time::unscaledTime() - std::max(startedAt, 0.0f);
  }
  // With an error code the removal does not throw, so a failed clean-up cannot cost the result.
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  return result;
}

std::string DifficultyGame::Format(const GameResult& r) {
  char line[128];
  std::snprintf(line, sizeof line, "won=%d ended=%d touches=%d lost=%d stages=%d seconds=%.3f",
                r.won, r.ended, r.touchesLeft, r.menLost, r.stagesCleared, r.seconds);
  return line;
}

bool DifficultyGame::Parse(const std::string& line, GameResult& r) {
  // Scanned into ints because %d cannot write to a bool.
  int won = 0, ended = 0;
  // Text after the sixth value, such as the line's newline, is ignored. On failure the fields
  // already read stay changed in r.
  if (std::sscanf(line.c_str(), "won=%d ended=%d touches=%d lost=%d stages=%d seconds=%f", &won,
                  &ended, &r.touchesLeft, &r.menLost, &r.stagesCleared, &r.seconds) != 6)
    return false;
  r.won = won != 0;
  r.ended = ended != 0;
  return true;
}
