/*
 * Writes one log line per event: its name in bold tags, then the value in parentheses.
 */
#include "game/flow/AmplitudeWrapper.h"

#include <string>

#include "engine/core/Log.h"
#include "game/util/REnum.h"

namespace game {

void AmplitudeWrapper::Track(TrackID aId, int aValue) {
  puff::Log::Message("TrackEvent: <b>" + REnum::Name(aId) + "</b> (" + std::to_string(aValue) +
                     ")");
}

}  // namespace game
