/*
 * Declares a component that lets game code choose a state by enum value instead of by string, on
 * the animator assigned to _anim.
 */
#pragma once
// Plays the game's animation states on the wrapped animator.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Animator.h"
#include "game/stage/Animations.h"

namespace game {

class AnimatorController : public puff::Component {
 public:
  // Null when no animator is set; Play and SetInt do not check and need one.
  puff::Animator* Anim() const { return _anim.TryGet(); }

  void Play(Animations anim);
  void SetInt(std::string_view name, int value);

  static void Describe(puff::TypeBuilder<AnimatorController>& t) {
    t.Field("_anim", &AnimatorController::_anim);
  }

 private:
  puff::Ref<puff::Animator> _anim;
};

}  // namespace game
