#pragma once
// How well a simulated player plays: how long and how steadily he holds, how quickly he reacts,
// how well he aims at the spawn zone, how readily he lets go when a hazard comes near, and
// whether he waits for it to pass.

#include <array>
#include <string_view>

struct Skill {
  std::string_view name;
  bool plansHolds;       // holds for the mass the gate needs; otherwise taps
  float tapSeconds;      // the longest tap of a player who does not plan
  float massToSpare;     // planned mass, as a share of the gate's hit points left
  float holdNoise;       // spread of a hold around the plan, as a share of it
  float reactionMin;     // seconds from being able to press to pressing
  float reactionMax;
  float aimError;        // spread of a press around its aim point on the track, metres
  float impatience;      // chance of letting go at once when a hazard nears the lane
  bool waitsOutHazards;  // keeps holding while an enemy or a blade would take the man
};

// From the least to the most able.
inline constexpr std::array<Skill, 3> kSkills{{
    {"careless", false, 0.25f, 1.0f, 0.0f, 0.1f, 0.4f, 2.5f, 1.0f, false},
    {"casual", true, 0, 1.05f, 0.3f, 0.3f, 1.0f, 0.8f, 0.25f, false},
    {"skilled", true, 0, 1.3f, 0.1f, 0.2f, 0.5f, 0.3f, 0.0f, true},
}};
