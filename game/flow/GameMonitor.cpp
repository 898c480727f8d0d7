#include "game/flow/GameMonitor.h"

#include <string>

#include "engine/analytics/AnalyticsClient.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "game/flow/FlowAnnouncements.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "game/flow/SingleInstance.h"
#include "game/util/Mediator.h"
#include "game/util/Saturating.h"

namespace game {
namespace {

void SendProgression(puff::ProgressionStatus status) {
  puff::Engine::Get().Installed<puff::AnalyticsClient>().ProgressionEvent(
      status, std::to_string(PlayerPrefsWrapper::Level()));
}

}  // namespace

void GameMonitor::Describe(puff::TypeBuilder<GameMonitor>& t) {
  t.Method("Win", &GameMonitor::Win)
      .Method("Fail", &GameMonitor::Fail)
      .Method("Pause", &GameMonitor::Pause)
      .Method("UnPause", &GameMonitor::UnPause)
      .Method("Reload", &GameMonitor::Reload);
}

void GameMonitor::Awake() {
  ClaimInstance(_instance, *this);
}

// The way back to the start menu from the pause menu leaves the time scale at 0.
void GameMonitor::Start() {
  puff::Time::SetTimeScale(1);
  puff::Log::Message("CURRENT LEVEL: " + std::to_string(PlayerPrefsWrapper::Level()));
}

// Cheat keys for developers only: Space alone throws a player's progress away unasked.
void GameMonitor::Update() {
  if (!puff::ProjectSettings::Get().debug) return;
  if (puff::Input::GetKeyDown(puff::Key::Space)) {
    PlayerPrefsWrapper::SetLevel(1);
    puff::Log::Message("Level prefs reloaded, now current level is: " +
                       std::to_string(PlayerPrefsWrapper::Level()));
  }
  if (puff::Input::GetKeyDown(puff::Key::W)) Win();
  if (puff::Input::GetKeyDown(puff::Key::F)) Fail();
}

void GameMonitor::Win() {
  puff::Log::Message("WinCalled");
  _isGameEnded = true;
  _isGameWinned = true;
  // Handed to the store before it is reported, and the analytics queue writes nothing before
  // the store has: a Complete in the queue always means the win is on disk, so a kill in
  // between can never have the level won, reported, and played again.
  std::string wonLevel = std::to_string(PlayerPrefsWrapper::Level());
  PlayerPrefsWrapper::SetMaxLevelReached(Saturating::Add(PlayerPrefsWrapper::MaxLevelReached(), 1));
  PlayerPrefsWrapper::SetLevel(Saturating::Add(PlayerPrefsWrapper::Level(), 1));
  puff::PlayerPrefs::Save();
  puff::Engine::Get().Installed<puff::AnalyticsClient>().ProgressionEvent(
      puff::ProgressionStatus::Complete, wonLevel);
  Mediator::Publish(LevelWon{});
}

void GameMonitor::Fail() {
  if (_isGameEnded) return;
  SendProgression(puff::ProgressionStatus::Fail);
  _isGameEnded = true;
  Mediator::Publish(LevelFailed{});
}

void GameMonitor::Pause() {
  puff::Time::SetTimeScale(0);
  _isOnPause = true;
}

void GameMonitor::UnPause() {
  puff::Time::SetTimeScale(1);
  _isOnPause = false;
}

void GameMonitor::Reload() {
  _isGameEnded = false;
  _isGameWinned = false;
  _isOnPause = false;
  Mediator::Publish(GameReloaded{});
}

puff::Routine GameMonitor::SendWinInfoToAppmetrica() {
  co_await puff::NextFrame{};
}

puff::Routine GameMonitor::SendFailInfoToAppmetrica() {
  co_await puff::NextFrame{};
}

PUFF_REGISTER_COMPONENT(GameMonitor)

}  // namespace game
