#pragma once
// An obstacle with hit points that men wear down with their mass. The object with the Gate is
// the one men touch (tagged "Gate"); its parent is the gate root, which breaking removes.

#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class Character;

class Gate : public puff::Component {
 public:
  void Init(float hp);
  void Push(float mass, Character& man);

  // As the label shows it, and once every push so far has been counted.
  float GateHp() const { return _gateHp; }
  float TargetGateHp() const { return _targetGateHp; }
  bool IsGateMain() const { return _isGateMain; }

  void Update() override;

  static void Describe(puff::TypeBuilder<Gate>& t) {
    t.Field("_cells", &Gate::_cells)
        .Field("_gateHpText", &Gate::_gateHpText)
        .Field("_isGateMain", &Gate::_isGateMain);
  }

 private:
  void UpdateHpText();
  void OnPushCounted(const puff::Ref<Character>& man);
  bool EveryManPushes() const;
  puff::Routine OpenGate();
  puff::Routine Lose();
  puff::Routine WinAfterFinishManCanNotPushGate(puff::Ref<puff::GameObject> finishman);

  float _gateHp = 5555;
  puff::PooledVector<puff::Ref<puff::GameObject>> _cells;
  puff::Ref<puff::Text> _gateHpText;
  bool _isGateMain = false;
  puff::PooledVector<puff::Ref<Character>> _pushingMans;
  float _targetGateHp = 0;
};

}  // namespace game
