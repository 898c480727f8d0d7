#pragma once
// The player's progress in the stored settings. Defaults and the cap are applied on reading;
// writes store the value as given.

namespace game {

class PlayerPrefsWrapper {
 public:
  // The level to play next: never below 1, never above MaxLevelReached.
  static int Level();
  static void SetLevel(int value);
  static int MaxLevelReached();
  static void SetMaxLevelReached(int value);
  static int Diamonds();
  static void SetDiamonds(int value);
  // One diamond per pick-up, whatever `amount` says; the HUD counter follows.
  static void DiamodPickupWithUiUpdate(int amount);
  // From now on this process's writes stay in memory and are never stored: a try-out of a
  // level must not move the player's real progress.
  static void KeepProgressInMemory();
};

}  // namespace game
