#pragma once
// The referee of the level being played: win, fail, pause, and the reset before a new attempt.
// One per main scene, reached through Instance().

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace game {

class GameMonitor : public puff::Component {
 public:
  // Null when no monitor is registered or its object is gone.
  static GameMonitor* Instance() { return _instance.TryGet(); }

  bool IsGameEnded() const { return _isGameEnded; }
  void SetIsGameEnded(bool value) { _isGameEnded = value; }
  bool IsOnPause() const { return _isOnPause; }
  void SetIsOnPause(bool value) { _isOnPause = value; }
  bool IsGameWinned() const { return _isGameWinned; }

  // Every call wins in full, also after a win or a fail.
  void Win();
  // Ignored once the level has ended.
  void Fail();
  void Pause();
  void UnPause();
  // Clears the flags and resets the interface; the time scale stays as it is.
  void Reload();

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(puff::TypeBuilder<GameMonitor>& t);

 private:
  // Reporting hooks kept for a metrics service; they report nothing.
  puff::Routine SendWinInfoToAppmetrica();
  puff::Routine SendFailInfoToAppmetrica();

  static inline puff::Ref<GameMonitor> _instance;
  bool _isGameEnded = false;
  bool _isGameWinned = false;
  bool _isOnPause = false;
};

}  // namespace game
