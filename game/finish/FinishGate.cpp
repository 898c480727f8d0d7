/*
 * Finds the gate among its children on waking and passes hit points on to it.
 */
#include "game/finish/FinishGate.h"

#include "engine/core/GameObject.h"
#include "game/stage/Gate.h"

namespace game {

void FinishGate::Awake() { _gate = gameObject().GetComponentInChildren<Gate>(true); }

void FinishGate::SetFinishGateHp(float amount) { _gate->Init(amount); }

PUFF_REGISTER_COMPONENT(FinishGate)

}  // namespace game
