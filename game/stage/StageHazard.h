#pragma once
// A hazard placed in a stage: cleared away with the stage once the stage is won. Hazards derive
// from it, so the stage needs to know none of them.

#include "engine/core/Component.h"

namespace game {

class StageHazard : public puff::Component {};

}  // namespace game
