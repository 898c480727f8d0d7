#pragma once
// An autoplayer that presses the screen the way a player would: it reads the gate's hit points,
// the touches left and the men on the track, and holds each press long enough for the man it
// makes to bring the gate down, with some to spare for the hazards.

#include <vector>

#include "engine/core/InputSource.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vec.h"
#include "game/stage/LevelLoop.h"

class Bot : public puff::InputSource {
 public:
  void Poll(double unscaledTime, std::vector<puff::InputEvent>& out) override;

 private:
  // Seconds to hold for the next man, or a negative value when no press is wanted now.
  float PlanHold() const;
  // The screen point to press and the world spot under it.
  bool SpawnPoint(puff::Vec2& screen, puff::Vec3& spot) const;
  // Whether an enemy will cross the held man's lane when he gets to it, were he let go now.
  bool EnemyInTheWay() const;
  // Once a level has ended and its menu has shown a while, presses the way on: the next level
  // after a win, the replay after a loss. True while it is busy with the menu.
  bool PressMenuButton(double unscaledTime, std::vector<puff::InputEvent>& out);
  // A new level starts the bot afresh, so that it plays a level the same whatever came before.
  void FollowLevel();

  bool _holding = false;
  double _releaseAt = 0;
  puff::Vec3 _spot;
  double _nextPressAt = 0;
  int _presses = 0;  // in this level
  puff::Ref<game::LevelLoop> _level;
  double _menuPressAt = -1;
  bool _menuPressed = false;
};
