#pragma once
// The HUD while a level is played: level numbers, diamonds, touches left, the progress bar,
// the tutorial hand, flying coins and praise pop-ups.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Vec.h"

namespace game {

class InGameUI : public puff::Component {
 public:
  void UpdateTouchesUI(int amount);
  void UpdaDiamonds();
  // A coin flies from `pos` (screen pixels from the bottom-left; z ignored) to the counter.
  void SpawnFlyingCoin(puff::Vec3 pos);
  // Resets the level labels and the progress bar for a new attempt.
  void Reload();
  void Pause();
  void Restart();
  // Shows a praise pop-up unless one is on screen.
  void CallPerfect();
  void SetProgressBarValue(float value);

  void Start() override;

  static void Describe(puff::TypeBuilder<InGameUI>& t);
};

}  // namespace game
