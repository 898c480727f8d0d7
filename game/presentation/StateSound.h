#pragma once
// Plays a sound when the Animator on this object enters a state: the chest's creak as it opens.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Animator.h"

namespace game {

class StateSound : public puff::Component {
 public:
  void Awake() override;
  void LateUpdate() override;

  static void Describe(puff::TypeBuilder<StateSound>& t) {
    t.Field("_state", &StateSound::_state).Field("_sound", &StateSound::_sound);
  }

 private:
  std::string _state;
  std::string _sound;
  puff::Ref<puff::Animator> _animator;
  bool _wasIn = false;
};

}  // namespace game
