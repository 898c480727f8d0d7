/*
 * Holds one level's settings, fixed at construction because there are no setters; the array is
 * returned by reference and lives only as long as its Config.
 */
#pragma once
// Per-level tuning of the level table.

#include <array>

namespace game {

class Config {
 public:
  Config(int remainingFood, std::array<int, 2> maxFoodPerThrow)
      : _remainingFood(remainingFood), _maxFoodPerThrow(maxFoodPerThrow) {}

  int RemainingFood() const { return _remainingFood; }
  const std::array<int, 2>& MaxFoodPerThrow() const { return _maxFoodPerThrow; }

 private:
  int _remainingFood;
  std::array<int, 2> _maxFoodPerThrow;
};

}  // namespace game
