#pragma once
// The win confetti: every active particle effect on this object and below it.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class UIeffects : public puff::Component {
 public:
  void FireConfeti();

  static void Describe(puff::TypeBuilder<UIeffects>& t) {
    t.Method("FireConfeti", &UIeffects::FireConfeti);
  }
};

}  // namespace game
