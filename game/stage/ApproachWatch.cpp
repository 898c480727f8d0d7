/*
 * Keeps one record per man, his closest distance and the time of it, and judges from these whether
 * he is still on his way.
 */
#include "game/stage/ApproachWatch.h"

#include <algorithm>

#include "game/stage/Character.h"

namespace game {

bool ApproachWatch::StillApproaching(Character& man, puff::Vec3 target, double now) {
  float distance = puff::Distance(man.transform().position(), target);
  auto it = std::find_if(_approaches.begin(), _approaches.end(),
                         [&](const Approach& a) { return a.man == &man; });
  if (it == _approaches.end()) {
    // Men who are gone are dropped when a new one is added, so the list does not keep growing.
    std::erase_if(_approaches, [](const Approach& a) { return !a.man; });
    _approaches.push_back({puff::Ref<Character>(&man), distance, now});
    return true;
  }
  // Small gains add up, because closest moves only on a restart: from 4.00 he must get below 3.95
  // to restart the clock.
  if (distance < it->closest - kProgress || !man.IsRunning()) {
    it->closest = distance;
    it->since = now;
  }
  return now - it->since < kStuckSeconds;
}

}  // namespace game
