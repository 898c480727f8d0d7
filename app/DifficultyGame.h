#pragma once
// One game of the difficulty report: one level, one simulated player, one seed, headless, in a
// fresh engine with a throw-away data folder. It runs in a process of its own, since the game
// keeps state in statics from level to level.

#include <filesystem>
#include <string>

#include "Skill.h"

struct GameResult {
  bool won = false;
  bool ended = false;    // false: the game ran out of time before it ended
  int touchesLeft = 0;   // touches to spare when it ended
  int menLost = 0;       // men killed by hazards
  int stagesCleared = 0;
  float seconds = 0;     // from the level's start to its end
};

class DifficultyGame {
 public:
  // Game time a level gets before it counts as lost.
  static constexpr float kMaxSeconds = 300;

  static GameResult Play(const std::filesystem::path& assets, const std::string& scene,
                         const Skill& skill, unsigned seed);

  // One line a parent process reads back: "won=1 ended=1 touches=2 lost=3 stages=2 seconds=41.5".
  static std::string Format(const GameResult& result);
  static bool Parse(const std::string& line, GameResult& result);
};
