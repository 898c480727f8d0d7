#pragma once
// A player of a given skill, simulated: he presses the spawn zone through the same pointer input
// a person uses, holding each man about as long as the gate needs, with the noise, delays, aim
// and impatience of his skill. His draws come from a stream of his own, so a seed repeats a game.

#include <random>
#include <vector>

#include "Skill.h"
#include "engine/core/InputSource.h"
#include "engine/core/math/Vec.h"

class SimulatedPlayer : public puff::InputSource {
 public:
  SimulatedPlayer(const Skill& skill, unsigned seed) : _skill(skill), _random(seed) {}

  void Poll(double unscaledTime, std::vector<puff::InputEvent>& out) override;

 private:
  // Seconds to hold the next man, or a negative value when no press is wanted now.
  float PlanHold();
  // Whether an enemy or a blade would take a man let go now.
  bool HazardAhead() const;
  // The screen point of the next press, drawn around a lane of the spawn zone.
  bool AimPoint(puff::Vec2& screen);
  float Uniform(float from, float to);
  float Normal(float spread);

  const Skill& _skill;
  std::mt19937 _random;
  bool _holding = false;
  bool _impatientChecked = false;
  double _releaseAt = 0;
  double _pressAt = -1;  // the press decided on, once the reaction delay has passed
  double _nextPressAt = 0;
  float _plannedHold = 0;
  puff::Vec3 _spot;
  int _presses = 0;
};
