/*
 * Watches the level loop and the game monitor at the end of each frame and turns their changes
 * into one printed line per level. A new loop takes a snapshot of level, scene, diamonds and time;
 * the step from play to ended prints what has changed since and counts the result. Once enough
 * levels are counted, it asks the application to quit.
 */
#include "Campaign.h"

#include <cstdio>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Summary.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/flow/GameMonitor.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "game/stage/TouchMansSpawner.h"

void Campaign::Install(puff::Engine& engine, int levels) {
  // The engine owns the campaign, and the summary entries keep a reference to it, so they read the
  // counts as they stand when asked.
  Campaign& campaign = engine.AddSubsystem(std::unique_ptr<Campaign>(new Campaign(levels)));
  puff::Summary::Add("levels", [&campaign] { return std::to_string(campaign._played); });
  puff::Summary::Add("won", [&campaign] { return std::to_string(campaign._won); });
  puff::Summary::Add("lost",
                     [&campaign] { return std::to_string(campaign._played - campaign._won); });
}

void Campaign::EndFrame() {
  game::LevelLoop* loop = game::LevelLoop::Instance();
  if (loop != _loop) BeginLevel(loop);
  game::GameMonitor* monitor = game::GameMonitor::Instance();
  if (!_loop || !monitor) return;
  if (!monitor->IsGameEnded()) {
    _inPlay = true;
  } else if (_inPlay) {
    // Cleared before the level is counted, so the ended frames that follow do not count it again.
    _inPlay = false;
    EndLevel(monitor->IsGameWinned());
  }
}

void Campaign::BeginLevel(game::LevelLoop* loop) {
  _loop = loop;
  _inPlay = false;
  // A loop that has gone away also comes through here: it only disarms the count, and there is
  // nothing to record.
  if (!loop) return;
  _level = game::PlayerPrefsWrapper::Level();
  puff::Scene* scene = loop->gameObject().scene();
  _scene = scene ? scene->name() : "none";
  // Kept to print the gain alone: from 120 to 150 diamonds prints 30.
  _diamondsAtStart = game::PlayerPrefsWrapper::Diamonds();
  _startedAt = puff::Time::unscaledTime();
}

void Campaign::EndLevel(bool won) {
  auto* spawner = puff::World::Get().FindObjectOfType<game::TouchMansSpawner>(true);
  // Every man costs one touch, and only a man costs one.
  int spawned = spawner ? spawner->SpawnedCount() : 0;
  std::printf("level=%d scene=%s outcome=%s touches=%d men=%d diamonds=%lld seconds=%.3f\n", _level,
              _scene.c_str(), won ? "won" : "lost", spawned, spawned,
              static_cast<long long>(game::PlayerPrefsWrapper::Diamonds()) - _diamondsAtStart,
              puff::Time::unscaledTime() - _startedAt);
  // Lets a reader on a pipe see each level as it ends, not when the buffer fills.
  std::fflush(stdout);
  ++_played;
  if (won) ++_won;
  if (_played >= _levels) puff::Application::Quit();
}
