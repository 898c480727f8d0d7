/*
 * Looks up an Animations value in kNames and plays the animator state of that name; a value
 * without an entry plays nothing.
 */
#include "game/stage/AnimatorController.h"

namespace game {

void AnimatorController::Play(Animations anim) {
  for (const auto& [name, value] : puff::EnumNames<Animations>::kNames)
    if (value == anim) _anim->Play(name, 0);
}

void AnimatorController::SetInt(std::string_view name, int value) {
  _anim->SetInteger(name, value);
}

PUFF_REGISTER_COMPONENT(AnimatorController)

}  // namespace game
